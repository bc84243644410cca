// Namco's Warp & Warp board and its elder Bomb Bee and Cutie Q: an 8080, 34 x 32 one-bit
// characters in 256 colours, a 4 x 4 ball, and a decaying voice with a music voice beside it.
#include "drivers/namco/geebee_audio.h"
#include "drivers/namco/geebee_board.h"

namespace vesk {
namespace {

// The program can write these bytes but not read them back: reads of the same two addresses return
// switches from port 0.
MappedRam<u8> ball;  // x, then y

// Each address of the row gives one switch, in bit 0: offset 3 returns bit 3 of the port as 0 or
// 1.
template <int Port>
u8 warpwarp_bit_r(u32 offset) {
    return u8(bit(input_port_read(Port), offset & 7));
}

// The stick, read as one of five voltages; the first direction found wins.
u8 warpwarp_dial_r(u32) {
    // The levels follow the port's bits: down 23, up 63, left 111, right 167, and 255 with the
    // stick at rest. Down and right together read as 23.
    const u8 stick = u8(input_port_read(2));
    constexpr u8 levels[4] = {23, 63, 111, 167};
    for (int n = 0; n < 4; ++n) {
        if (bit(stick, n)) return levels[n];
    }
    return 255;
}

void warpwarp_lamps_w(u32 offset, u8 data) { board_led_set(int(offset), bit(data, 0)); }
// The counter takes the whole byte as on or off, while the lamps look at bit 0 alone.
void warpwarp_coin_count_w(u32, u8 data) { coin_counter_update(0, data != 0); }

// --- Video --------------------------------------------------------------------------------------

constexpr u32 ball_color = 246;

void palette_init_warpwarp(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    // The three weights add up to 255, but the two for blue reach just 224, so full blue is a
    // little weaker than full red or green.
    constexpr ResistorWeights three{{0x1f, 0x3c, 0xa4}};
    constexpr ResistorWeights two{{0x3c, 0xa4}};
    // The colour's number is its own recipe: bits 0 to 2 are red, 3 to 5 green, 6 and 7 blue. The
    // ball's 246 is 11 110 110 in binary and gives 224 for each, a light grey.
    for (u32 i = 0; i < 256; ++i) palette_set_color(i, three(i), three(i >> 3), two(i >> 6));
    // Each code pairs black with the colour of the same number, so a colour RAM byte names its
    // colour directly.
    for (u32 code = 0; code < 256; ++code) {
        colortable[2 * code] = 0;
        colortable[2 * code + 1] = u16(code);
    }
}

// The 0x400 cells are drawn afresh at each update, which also wipes out the ball's last position,
// so the ball can be plotted straight onto the frame.
void video_update_warpwarp(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 0x400; ++n) {
        const GeebeeCell cell = geebee_cell(n);
        drawgfx(bitmap, Machine->gfx[0], videoram[n], colorram[n], false, false, cell.x, cell.y,
                clip, DRAW_OPAQUE);
    }
    // An x of 0 or 1 means no ball.
    if (ball[0] < 2) return;
    // Both positions count backwards: bytes of 100 and 100 put the ball's corner at (160, 152),
    // and larger values move it left and up.
    const int x = 260 - ball[0], y = 252 - ball[1];
    const Rectangle& area = Machine->visible_area;
    // The ball is drawn whole or not at all. The 3 reaches its last pixel, so a ball that crosses
    // the edge of the visible area is dropped, not cut.
    if (x < area.min_x || x + 3 > area.max_x || y < area.min_y || y + 3 > area.max_y) return;
    geebee_plot_ball(bitmap, clip, x, y, Machine->pens[ball_color]);
}

// --- The board ----------------------------------------------------------------------------------

// Warp & Warp has more program, its RAM higher up and its I/O at c000, and reads a stick as a dial.
struct WarpwarpWiring {
    u32 program_end = 0x1fff;
    u32 ram = 0x2000;
    u32 io = 0x6000;
    bool dial = false;
};

constexpr WarpwarpWiring bombbee_wiring{};
// The longer program runs over 0x2000, where Bomb Bee has its RAM, so the RAM has to move. The
// screen and character addresses are the same in both maps.
constexpr WarpwarpWiring warpwarp_wiring{
    .program_end = 0x37ff, .ram = 0x8000, .io = 0xc000, .dial = true};

// clang-format off
template <const WarpwarpWiring& W>
constexpr MapRow<u8> warpwarp_map[] = {
    {0x0000, W.program_end, HANDLER_ROM,   HANDLER_ROM},
    {W.ram, W.ram + 0x3ff,  HANDLER_RAM,   HANDLER_RAM},
    {0x4000, 0x43ff, HANDLER_RAM,          {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM,          {generic_colorram_w, &colorram}},
    {0x4800, 0x4fff, HANDLER_ROM,          HANDLER_ROM},
    {W.io + 0x00, W.io + 0x07, warpwarp_bit_r<0>, {}},
    {W.io + 0x00, W.io + 0x01, {},         {HANDLER_RAM, &ball}},
    {W.io + 0x02, W.io + 0x02, {},         warpwarp_sound_w},
    {W.io + 0x03, W.io + 0x03, {},         watchdog_kick_w},
    {W.io + 0x10, W.io + 0x10, W.dial ? ReadHandler<u8>{warpwarp_dial_r} : ReadHandler<u8>{in_port_2_r},
                                           warpwarp_music1_w},
    {W.io + 0x20, W.io + 0x27, warpwarp_bit_r<1>, {}},
    {W.io + 0x20, W.io + 0x20, {},         warpwarp_music2_w},
    {W.io + 0x30, W.io + 0x32, {},         warpwarp_lamps_w},
    {W.io + 0x35, W.io + 0x35, {},         warpwarp_coin_count_w},
};
// clang-format on

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8) + steps(64, 8),
    .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
    .element_increment = 256,
};

// Both layouts cut the same 0x800 bytes: 256 characters of 8 bytes, or 64 shapes of 32. They come
// from the CPU's region because the program can read them there too.
constexpr GraphicsDecodeEntry warpwarp_graphics[] = {
    {REGION_TYPE_CPU1, 0x4800, &geebee_character_layout<256>, 0, 256},
    {REGION_TYPE_CPU1, 0x4800, &sprite_layout, 0, 256},
};

// The wiring is a template argument, so each board gets a map of its own at compile time while the
// video, palette and sound setup is shared.
template <const WarpwarpWiring& W>
void construct(MachineDescription& md) {
    // The interrupt comes at each vertical blank; this board has no latch to turn it off.
    mdesc_add_cpu(md, "main", CPU_8080, GEEBEE_CLOCK)
        ->memory(warpwarp_map<W>)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_geebee_screen(md, 0);
    md.gfx_decode_list = warpwarp_graphics;
    // The 512 entries are two for each of the 256 codes.
    mdesc_set_palette(md, 256, 512, palette_init_warpwarp);
    mdesc_set_video(md, video_start_generic, video_update_warpwarp);
    mdesc_add_sound(md, "warpwarp", warpwarp_custom_interface);
}

constexpr auto construct_bombbee = construct<bombbee_wiring>;
constexpr auto construct_warpwarp = construct<warpwarp_wiring>;

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// Which bit of the first two ports is which control is not known: with no coin, the games cannot
// be played.
constexpr auto bombbee_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(analog(0xff, IPT_PADDLE, {.max = 0xff})));

// These bits are in the order of the levels in warpwarp_dial_r, and they must be active high: the
// dial takes a set bit as a direction pushed.
constexpr auto warpwarp_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(joystick_4way(1, {.up = 0x02, .down = 0x01, .left = 0x04, .right = 0x08}, Active::high)));

// The sizes match the map: 0x2000 bytes of program end at 0x1fff, and the characters sit at
// 0x4800, where the graphics entries look for them.
constexpr auto bombbee_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0x2000),
    rom_load("", 0x4800, 0x0800)));

// 0x3800 bytes of program, up to the wiring's program_end of 0x37ff.
constexpr auto warpwarp_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0x3800),
    rom_load("", 0x4800, 0x0800)));

constexpr GameRecord bombbee{"bombbee", "", "1979", "Bomb Bee", "Namco",
    construct_bombbee, bombbee_ports, bombbee_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING};
// This record has a name of its own because the two clones below are built from it.
constexpr GameRecord warpwarp{"warpwarp", "", "1981", "Warp & Warp", "Namco",
    construct_warpwarp, warpwarp_ports, warpwarp_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING};

constexpr auto rockola = "[Namco] (Rock-ola license)";

// Cutie Q differs from Bomb Bee in its names alone: it uses the same board, inputs and ROM layout.
constexpr GameRecord games[] = {
    bombbee,
    {"cutieq", "", "1979", "Cutie Q", "Namco",
     construct_bombbee, bombbee_ports, bombbee_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING},
    warpwarp,
    clone_of(warpwarp, "warpwarr", "Warp Warp (Rock-ola set 1)", {.manufacturer = rockola}),
    clone_of(warpwarp, "warpwar2", "Warp Warp (Rock-ola set 2)", {.manufacturer = rockola}),
};
// clang-format on

}  // namespace

extern const GameTable warpwarp_games{games};

}  // namespace vesk
