// Namco's Gee Bee board and its successors (Navalone, Kaitei Takara Sagashi, SOS): an 8080, 34 x
// 32 one-bit characters in black, white and grey, a 4 x 4 ball, and a voice that decays after
// each write. Gee Bee's upright cabinet lays coloured film over the screen.
#include "drivers/namco/geebee_audio.h"
#include "drivers/namco/geebee_board.h"
#include "video/artwork.h"

namespace vesk {
namespace {

// Writes to out6_w and out7_w only latch their values here; video_update_geebee reads them when it
// draws, so the last write before a draw is the one that shows. ball_v is stored inverted too.
struct {
    bool bgw = false;
    bool ball_on = false;
    u8 ball_h = 0;  // stored inverted
    u8 ball_v = 0;
    bool inverse = false;
} board;

void machine_start_geebee() {
    start_state("geebee", board, board.bgw, board.ball_on, board.ball_h, board.ball_v,
                board.inverse);
}

void out6_w(u32 offset, u8 data) {
    // Only the low two bits count, as the handler covers 4096 addresses and 16 ports: address
    // 0x6ffd and port 0x61 both set ball_v.
    switch (offset & 3) {
    case 0:
        board.ball_h = u8(~data);
        error_log_printf("out6_w:0 ball_h   $%02X\n", data);
        break;
    case 1:
        board.ball_v = u8(~data);
        error_log_printf("out6_w:1 ball_v   $%02X\n", data);
        break;
    case 2: error_log_printf("out6_w:2 n/c      $%02X\n", data); break;
    default: error_log_printf("out6_w:3 sound    $%02X\n", data); geebee_sound_w(data);
    }
}

void out7_w(u32 offset, u8 data) {
    const bool on = bit(data, 0);
    switch (offset & 7) {
    case 0:
    case 1:
    case 2: board_led_set(int(offset & 7), on); break;
    case 3: coin_counter_update(0, on); break;
    // The sense turns round here: writing 1 lifts the coin lockout.
    case 4: coin_lockout_set_all(!on); break;
    case 5:
        board.bgw = on;
        error_log_printf("out7_w:5 bgw      $%02X\n", data);
        break;
    case 6:
        board.ball_on = on;
        error_log_printf("out7_w:6 ball on  $%02X\n", data);
        break;
    default: board.inverse = on; error_log_printf("out7_w:7 inv      $%02X\n", data);
    }
}

// Port 2's second bit chooses which of the two bonus switches it reads with.
u8 geebee_in_r(u32 offset) {
    const int p = int(offset & 3);
    u8 value = u8(input_port_read(p));
    if (p == 2) value |= u8(input_port_read(bit(value, 1) ? 5 : 4));
    error_log_printf("in_r %d $%02X\n", p, value);
    return value;
}

// The later games read their dial's two ends as two values.
u8 geebee_in_r_alt(u32 offset) {
    const int p = int(offset & 3);
    u8 value = u8(input_port_read(p));
    if (p == 3) {
        const u8 ends = u8(input_port_read(4));
        // An end that is reached replaces the dial's value, and bit 1 wins if both are on. 0x10
        // and 0xa0 are also the limits that geebee_ports gives its paddle.
        value = bit(ends, 1) ? 0x10 : bit(ends, 0) ? 0xa0 : value;
    }
    error_log_printf("in_r %d $%02X\n", p, value);
    return value;
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 overlay_first_pen = 3;

// clang-format off
constexpr OverlayPiece geebee_overlay[] = {
    {8, 31, 0, 255, 0xe0, 0x00, 0xf0},     {32, 39, 0, 47, 0xa0, 0x00, 0xe0},
    {32, 39, 208, 255, 0xa0, 0x00, 0xe0},  {32, 39, 48, 207, 0xff, 0xd0, 0x00},
    {40, 223, 0, 23, 0xa0, 0x00, 0xe0},    {40, 223, 232, 255, 0xa0, 0x00, 0xe0},
    {40, 223, 24, 47, 0x00, 0x00, 0xff},   {40, 223, 208, 231, 0x00, 0x00, 0xff},
    {96, 103, 120, 135, 0x00, 0x00, 0xff}, {168, 183, 96, 111, 0x00, 0x00, 0xff},
    {168, 183, 144, 159, 0x00, 0x00, 0xff},{224, 231, 0, 255, 0xe0, 0x00, 0xf0},
    {232, 255, 0, 255, 0xa0, 0x00, 0xe0},
};
// clang-format on

void palette_init_geebee(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    geebee_palette();
    // Each of the four colour codes has two entries, for pen 0 and pen 1. The bgw latch adds 2 to
    // the code, so the pair 0, 1 turns into 1, 0.
    constexpr u16 table[8] = {0, 1, 0, 2, 1, 0, 2, 0};  // codes 2 and 3 in inverse video
    std::ranges::copy(table, colortable.begin());
}

void palette_init_navalone(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    geebee_palette();
    // The second half repeats the first, so with this table bgw changes nothing on the screen.
    constexpr u16 table[8] = {0, 1, 0, 2, 0, 1, 0, 2};
    std::ranges::copy(table, colortable.begin());
}

template <bool Overlay>
bool video_start_geebee() {
    // The film is laid only when the cabinet switch reads 0, and the switch is looked at only
    // here, so a change of it shows after the next video start.
    if (Overlay && !bit(input_port_read(2), 0)) {
        artwork_build_overlay(geebee_overlay, overlay_first_pen);
    }
    return true;
}

void video_update_geebee(Bitmap* bitmap, const Rectangle* clip) {
    const bool inverse = board.inverse;
    for (u32 n = 0; n < 0x400; ++n) {
        GeebeeCell cell = geebee_cell(n);
        // Turning the picture round takes both this mirrored place and the flipped drawing below.
        // 264 is 33 times 8 and 248 is 31 times 8, the corner of the last cell, so a cell at 0, 0
        // goes to 264, 248.
        if (inverse) cell = {264 - cell.x, 248 - cell.y};
        const u8 code = videoram[n];
        // The top bit of the character code is also the low bit of its colour: 0x85 has colour 1,
        // or 3 with bgw on.
        drawgfx(bitmap, Machine->gfx[0], code, u32(board.bgw) << 1 | code >> 7, inverse, inverse,
                cell.x, cell.y, clip, DRAW_OPAQUE);
    }
    if (!board.ball_on) return;
    // The ball comes after the characters and so lies over them. Its place was inverted when
    // written: 0xf0 was stored as 15, which puts it at 20 across.
    geebee_plot_ball(bitmap, clip, board.ball_h + 5, board.ball_v - 2, Machine->pens[1]);
}

// --- The board ----------------------------------------------------------------------------------

// clang-format off
template <auto In>
constexpr MapRow<u8> geebee_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x2400, 0x27ff, {},          generic_videoram_w},
    {0x3000, 0x37ff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x40ff, HANDLER_RAM, HANDLER_RAM},
    {0x5000, 0x5fff, In,          {}},
    {0x6000, 0x6fff, {},          out6_w},
    {0x7000, 0x7fff, {},          out7_w},
};

// The 8080 reaches the same handlers with IN and OUT. Since they mask the offset, port 0x53 and
// address 0x5003 read the same input.
template <auto In>
constexpr MapRow<u8> geebee_io[] = {
    {0x50, 0x5f, In, {}},
    {0x60, 0x6f, {}, out6_w},
    {0x70, 0x7f, {}, out7_w},
};
// clang-format on

template <u32 Count>
constexpr GraphicsDecodeEntry geebee_graphics[] = {
    {REGION_TYPE_CPU1, 0x3000, &geebee_character_layout<Count>, 0, 4},
};

// The character count has to fit the ROM at 0x3000: 128 characters of 8 bytes fill Gee Bee's
// 0x400, and 256 fill the 0x800 of the others. Holds chooses between a held and a pulsed vblank
// interrupt.
template <auto In, u32 Characters, auto Palette, bool Overlay, bool Holds>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8080, GEEBEE_CLOCK)
        ->memory(geebee_map<In>)
        .ports(geebee_io<In>)
        .vblank_irq(Holds ? gen_irq0_hold : gen_irq0_pulse);
    md.machine_start_fn = machine_start_geebee;
    mdesc_set_geebee_screen(md, 2500);
    md.gfx_decode_list = geebee_graphics<Characters>;
    // The overlay's pens start at overlay_first_pen, right behind the first three, so the two
    // numbers have to change together.
    mdesc_set_palette(md, 3 + 32768, 8, Palette);
    mdesc_set_video(md, video_start_geebee<Overlay>, video_update_geebee);
    mdesc_add_sound(md, "geebee", geebee_custom_interface);
}

constexpr auto construct_geebee = construct<geebee_in_r, 128, palette_init_geebee, true, false>;
constexpr auto construct_navalone =
    construct<geebee_in_r_alt, 256, palette_init_navalone, false, false>;
constexpr auto construct_kaitei =
    construct<geebee_in_r_alt, 256, palette_init_navalone, false, true>;

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
// Which bit of the first ports is which control is not known: with no coin, the games cannot be
// played.
constexpr auto geebee_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(cabinet(0x01, 0x00), unknown_settings<0x02>("Lives", 0), unknown_switches<0xfc>()),
    port(analog(0xff, IPT_PADDLE | IPF_REVERSE, {.rest = 0x58, .min = 0x10, .max = 0xa0})),
    port(unknown_settings<0x0c>("Bonus Life", 0)), port(unknown_settings<0x0c>("Bonus Life", 0)));

// The last port, number 4, has the two dial ends that geebee_in_r_alt reads. They are active high,
// so at rest they leave the value of port 3 alone.
constexpr auto navalone_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(unknown_switches<0x03>(Active::high)));

constexpr auto geebee_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0x2000),
    rom_load("", 0x3000, 0x0400)));

constexpr auto navalone_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("", 0x0000, 0x2000),
    rom_load("", 0x3000, 0x0800)));

constexpr GameRecord geebee{"geebee", "", "1978", "Gee Bee", "Namco",
    construct_geebee, geebee_ports, geebee_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};
constexpr GameRecord kaitei{"kaitei", "", "1980", "Kaitei Takara Sagashi", "K.K. Tokki",
    construct_kaitei, navalone_ports, navalone_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};

// Gee Bee and Kaitei are defined on their own above because clone_of takes the parent's record.
// Navalone and SOS share one construct function, one set of ports and one ROM layout.
constexpr GameRecord games[] = {
    geebee,
    clone_of(geebee, "geebeeg", "Gee Bee (Gremlin)", {.manufacturer = "[Namco] (Gremlin license)"}),
    {"navalone", "", "1980", "Navalone", "Namco",
     construct_navalone, navalone_ports, navalone_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND | GAMEFLAG_NOT_WORKING},
    kaitei,
    clone_of(kaitei, "kaitein", "Kaitei Takara Sagashi (Namco)", {.manufacturer = "Namco"}),
    {"sos", "", "1980", "SOS", "Namco",
     construct_navalone, navalone_ports, navalone_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_SOUND | GAMEFLAG_NOT_WORKING},
};
// clang-format on

}  // namespace

extern const GameTable geebee_games{games};

}  // namespace vesk
