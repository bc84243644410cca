// Game Plan's two-6502 board of Kaos, Killer Comet, MegaTack and Challenger. The main 6502 talks
// to three 6522 VIAs, of which only what the games use is modelled: the first drives a video
// generator that plots one pixel at a time into a 256 x 256 bitmap of eight colours, the second
// picks the input port that it reads, and the third passes commands to the sound 6502, which has a
// VIA of its own and an AY-3-8910.
#include "drivers/gameplan/gameplan.h"

#include <string_view>

#include "audio/psg/ay8910.h"
#include "audio/sound_latch.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 894'750;

// --- The video generator (VIA 1) ----------------------------------------------------------------

enum Command : u8 { plot = 0, set_x = 1, set_y = 2, clear = 3 };
constexpr int no_clear = -1;

constexpr const char* color_names[] = {"WHITE",  "CYAN",  "MAGENTA", "BLUE",
                                       "YELLOW", "GREEN", "RED",     ".BLACK"};

struct {
    i32 command = -1;
    u8 color = 7;
    u8 x = 0, y = 0;
    i32 clear_color = 0;
    i32 clear_request = no_clear;
    u32 reads = 0;
    u8 port = 0;  // the input port that VIA 2 reads
} video;

// Which game this is, fixed at video start.
struct {
    bool kaos = false;      // takes each pixel's colour from the plot command
    bool megatack = false;  // keeps a requested clear colour against register 2
} variant;

void gameplan_palette(std::span<u8>, std::span<u16>, std::span<const u8>) {
    constexpr u8 colors[8][3] = {{0xff, 0xff, 0xff}, {0x20, 0xff, 0xff}, {0xff, 0x20, 0xff},
                                 {0x20, 0x20, 0xff}, {0xff, 0xff, 0x20}, {0x20, 0xff, 0x20},
                                 {0xff, 0x20, 0x20}, {0x00, 0x00, 0x00}};
    for (u32 i = 0; i < 8; ++i) palette_set_color(i, colors[i][0], colors[i][1], colors[i][2]);
}

void gameplan_clear_screen() {
    const u32 color = u32(video.clear_color) & 7;
    error_log_printf("  clearing the screen to colour %d (%s)\n", color, color_names[color]);
    bitmap_fill(generic_bitmap, Machine->pens[color]);
    video.clear_request = no_clear;
}

// Bits 5 and 4 step Y and X, bits 7 and 6 say which way; then the pixel is plotted.
void plot_pixel(u8 data) {
    if (variant.kaos) video.color = ~data & 7;
    const u8 color = video.color & 7;  // three wires, whatever a loaded state holds
    error_log_printf("%c", color_names[color][0]);
    if (bit(data, 5)) video.y = u8(video.y + (bit(data, 7) ? -1 : 1));
    if (bit(data, 4)) video.x = u8(video.x + (bit(data, 6) ? -1 : 1));
    generic_bitmap->put_pixel(video.x, video.y, Machine->pens[color]);
}

void gameplan_video_w(u32 offset, u8 data) {
    switch (offset) {
    case 0: video.command = data; break;
    case 1:
        if (video.command == plot) plot_pixel(data);
        if (video.command == set_x) {
            video.x = data;
            error_log_printf("\n");
        }
        if (video.command == set_y) video.y = data;
        if (video.command == clear && data == 0) {
            error_log_printf("  clear screen\n");
            gameplan_clear_screen();
        }
        break;
    case 2:
        if (data != 7) break;
        if (!variant.megatack || video.clear_request == no_clear) video.clear_color = video.color;
        if (video.clear_request == no_clear) {
            error_log_printf("  clear screen colour = %d (%s)\n", video.clear_color,
                             color_names[video.clear_color & 7]);
        } else {
            error_log_printf("  clear req colour %d hidden by fixed colour %d\n",
                             video.clear_request, video.clear_color);
        }
        break;
    case 3:
        if (video.command == plot) {
            video.color = data & 7;
        } else if ((data & 0xf8) == 0xf8 && data != 0xff) {
            video.clear_color = video.clear_request = data & 7;
        }
        break;
    default: break;
    }
}

// The games poll it as the generator's ready signal.
u8 gameplan_video_status_r(u32) { return u8(++video.reads); }

// --- The inputs (VIA 2) -------------------------------------------------------------------------

void gameplan_port_select_w(u32 offset, u8 data) {
    switch (offset) {
    case 0:
        switch (data) {
        case 0x01: video.port = 0; break;
        case 0x02: video.port = 1; break;
        case 0x04: video.port = 2; break;
        case 0x08: video.port = 3; break;
        case 0x80: video.port = 4; break;
        case 0x40: video.port = 5; break;
        default: break;
        }
        break;
    case 2:
    case 3: break;
    case 12:
        if (data != 0xec && data != 0xcc) {
            error_log_printf(
                "  VIA 2: unusual Peripheral Control Register value 0x%02x for VIA 2\n", data);
        }
        break;
    default:
        error_log_printf("  VIA 2: unexpected register written to in VIA 2: %02x -> %02x\n", data,
                         offset);
        break;
    }
}

u8 gameplan_port_r(u32) { return u8(input_port_read(video.port)); }

// --- The sound link (VIA 3, and the sound CPU's VIA) --------------------------------------------

struct {
    u8 command = 0;
    u8 reply = 0;
    bool pending = false;
    i8 enable = -1;  // any value but 0 lets commands through
} link;

void machine_start_gameplan() {
    start_state("gameplan_link", link, link.command, link.reply, link.pending, link.enable);
}

void gameplan_command_w(u32 offset, u8 data) {
    if (offset == 1 && link.enable != 0) {
        link.command = data;
        link.reply = 0;
        link.pending = true;
    } else if (offset == 12 && bit(data, 7)) {
        const u8 mode = data & 0x60;
        link.enable = mode == 0x60 ? 1 : mode == 0x40 ? 0 : -1;
    }
}

u8 gameplan_reply_r(u32 offset) { return offset == 0 ? link.reply : 0; }

u8 gameplan_sound_via_r(u32 offset) {
    if (offset == 0) {
        link.pending = false;
        return link.command;
    }
    if (offset == 5) return link.pending ? 0x40 : 0;
    return 1;
}

void gameplan_sound_via_w(u32 offset, u8 data) {
    if (offset == 2) link.reply = data;
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,             HANDLER_RAM},
    {0x2000, 0x200f, gameplan_video_status_r, gameplan_video_w},
    {0x2801, 0x2801, gameplan_port_r,         {}},
    {0x2800, 0x280f, {},                      gameplan_port_select_w},
    {0x3000, 0x300f, gameplan_reply_r,        gameplan_command_w},
    {0x9000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};

// Nothing on this board writes the latch that the sound CPU reads at 0xa001.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0026, HANDLER_RAM,          HANDLER_RAM},
    {0x01f6, 0x01ff, HANDLER_RAM,          HANDLER_RAM},
    {0x0800, 0x080f, gameplan_sound_via_r, gameplan_sound_via_w},
    {0xa000, 0xa000, {},                   AY8910_select_0_w},
    {0xa001, 0xa001, sound_latch_r,        {}},
    {0xa002, 0xa002, {},                   AY8910_data_0_w},
    {0xf800, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};
// clang-format on

constexpr AY8910Interface ay8910{.num = 1, .baseclock = 1'500'000, .mixing_level = {50}};

void gameplan_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, cpu_clock)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "", CPU_M6502 | CPU_FLAG_AUDIO, cpu_clock)
        ->memory(sound_map)
        .vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_gameplan;
    mdesc_set_timing(md, 57, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 8, 0, gameplan_palette);
    mdesc_set_video(md, gameplan_video_start, plain_bitmap_video_update);
    mdesc_add_sound(md, "", ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
template <Active Coins>
constexpr auto system_ports = join(
    port(active_low(0x03, IPT_UNKNOWN), active_low(0x04, IPT_TILT),
         with_key(active_low(0x08, IPT_SERVICE1, "Do Tests"), KEY_F1),
         with_key(active_low(0x10, IPT_SERVICE_SWITCH, "Select Test"), KEY_F2),
         input_bit(Coins, 0x20, IPT_COIN3), input_bit(Coins, 0x40, IPT_COIN2),
         input_bit(Coins, 0x80, IPT_COIN1)),
    port(active_low(0x5f, IPT_UNKNOWN), active_low(0x20, IPT_START2),
         active_low(0x80, IPT_START1)));

constexpr InputPortDef named(u16 mask, int player, u32 type, const char* name) {
    return active_low(mask, type | ipf_player(player), name);
}

constexpr auto kaos_players = join(
    port(active_low(0xa1, IPT_UNKNOWN),
         named(0x02, 1, IPT_BUTTON1, "P1 Jump"), named(0x04, 1, IPT_STICK_RIGHT, "P1 Right"),
         named(0x08, 1, IPT_STICK_LEFT, "P1 Left"), named(0x10, 1, IPT_BUTTON2, "P1 Fire Up"),
         named(0x40, 1, IPT_BUTTON3, "P1 Fire Right")),
    port(active_low(0xa1, IPT_UNKNOWN),
         named(0x02, 2, IPT_BUTTON2, "P2 Fire Up"), named(0x04, 2, IPT_BUTTON3, "P2 Fire Right"),
         named(0x08, 2, IPT_BUTTON1, "P2 Fire Left"), named(0x10, 2, IPT_STICK_LEFT, "P2 Left"),
         named(0x40, 2, IPT_STICK_RIGHT, "P2 Right")));

constexpr auto killcom_player(int player, const char* const (&names)[8]) {
    return port(named(0x01, player, IPT_BUTTON4, names[0]),
                named(0x02, player, IPT_BUTTON2, names[1]),
                named(0x04, player, IPT_BUTTON3, names[2]),
                named(0x08, player, IPT_BUTTON1, names[3]),
                named(0x10, player, IPT_STICK_LEFT, names[4]),
                named(0x20, player, IPT_STICK_DOWN, names[5]),
                named(0x40, player, IPT_STICK_RIGHT, names[6]),
                named(0x80, player, IPT_STICK_UP, names[7]));
}

constexpr const char* killcom_p1[] = {"P1 Hyperspace", "P1 Fire Up", "P1 Fire Right",
                                      "P1 Fire Left", "P1 Left", "P1 Down", "P1 Right", "P1 Up"};
constexpr const char* killcom_p2[] = {"P2 Hyperspace", "P2 Fire Up", "P2 Fire Right",
                                      "P2 Fire Left", "P2 Left", "P2 Down", "P2 Right", "P2 Up"};

constexpr auto megatack_player(int player, const char* fire, const char* left, const char* right) {
    return port(active_low(0xad, IPT_UNKNOWN), named(0x02, player, IPT_BUTTON1, fire),
                named(0x10, player, IPT_STICK_LEFT, left),
                named(0x40, player, IPT_STICK_RIGHT, right));
}

constexpr auto challeng_player(int player, const char* const (&names)[5]) {
    return port(active_low(0xa4, IPT_UNKNOWN), named(0x01, player, IPT_BUTTON3, names[0]),
                named(0x02, player, IPT_BUTTON1, names[1]),
                named(0x08, player, IPT_BUTTON2, names[2]),
                named(0x10, player, IPT_STICK_LEFT, names[3]),
                named(0x40, player, IPT_STICK_RIGHT, names[4]));
}

constexpr const char* challeng_p1[] = {"P1 Warp", "P1 Fire", "P1 Bomb", "P1 Left", "P1 Right"};
constexpr const char* challeng_p2[] = {"P2 Warp", "P2 Fire", "P2 Bomb", "P2 Left", "P2 Right"};

constexpr auto coinage_p1_p2 =
    dip(0x03, "Coinage P1/P2", {{0x03, "1 Credit/2 Credits", is_default},
                                {0x02, "2 Credits/3 Credits"},
                                {0x01, "2 Credits/4 Credits"},
                                {0x00, "Free Play"}});
constexpr auto flip_screen = dip(0x40, "Flip Screen", {{0x40, "Off", is_default}, {0x00, "On"}});
constexpr auto upright = dip(0x80, "Cabinet", {{0x80, "Upright", is_default}, {0x00, "Cocktail"}});
constexpr auto monitor = join(
    dip(0x10, "Monitor View", {{0x10, "Direct", is_default}, {0x00, "Mirror"}}),
    dip(0x20, "Monitor Orientation", {{0x20, "Horizontal", is_default}, {0x00, "Vertical"}}),
    flip_screen, upright);

constexpr auto kaos_ports = join(
    system_ports<Active::high>, kaos_players,
    port(dip(0x0f, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x0f, "1 Coin/1 Credit", is_default},
                               {0x0d, "1 Coin/2 Credits"}, {0x0c, "1 Coin/3 Credits"},
                               {0x0b, "1 Coin/4 Credits"}, {0x0a, "1 Coin/5 Credits"},
                               {0x09, "1 Coin/6 Credits"}, {0x08, "1 Coin/7 Credits"},
                               {0x07, "1 Coin/8 Credits"}, {0x06, "1 Coin/9 Credits"},
                               {0x05, "1 Coin/10 Credits"}, {0x04, "1 Coin/11 Credits"},
                               {0x03, "1 Coin/12 Credits"}, {0x02, "1 Coin/13 Credits"},
                               {0x01, "1 Coin/14 Credits"}}),
         unknown_switches<0x10>(),
         dip(0x60, "Unknown", {{0x60, "1"}, {0x40, "2"}, {0x20, "3", is_default}, {0x00, "4"}}),
         dip(0x80, "Free Play", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(dip(0x01, "Lives", {{0x01, "3", is_default}, {0x00, "4"}}),
         dip(0x02, "Unknown", {{0x02, "Off"}, {0x00, "On", is_default}}),
         dip(0x0c, "Unknown", {{0x0c, "1"}, {0x08, "2"}, {0x04, "3"}, {0x00, "4", is_default}}),
         dip(0x10, "Unknown", {{0x10, "Off"}, {0x00, "On", is_default}}),
         dip(0x20, "Unknown", {{0x20, "Off"}, {0x00, "On", is_default}}),
         dip(0x40, "Unknown", {{0x40, "Off"}, {0x00, "On", is_default}}),
         upright));

constexpr auto killcom_ports = join(
    system_ports<Active::high>, killcom_player(1, killcom_p1), killcom_player(2, killcom_p2),
    port(coinage_p1_p2, dip(0x08, "Lives", {{0x08, "5", is_default}, {0x00, "4"}}),
         dip(0xc0, "Reaction", {{0xc0, "Slowest", is_default}, {0x80, "Slow"}, {0x40, "Fast"},
                                {0x00, "Fastest"}})),
    port(flip_screen, upright));

constexpr auto megatack_ports = join(
    system_ports<Active::high>,
    megatack_player(1, "P1 Fire", "P1 Left", "P1 Right"),
    megatack_player(2, "P2 Fire", "P2 Left", "P2 Right"),
    port(coinage_p1_p2, dip(0x08, "Lives", {{0x08, "3", is_default}, {0x00, "4"}})),
    port(dip(0x07, "Bonus Life", {{0x07, "20000", is_default}, {0x06, "30000"}, {0x05, "40000"},
                                  {0x04, "50000"}, {0x03, "60000"}, {0x02, "70000"},
                                  {0x01, "80000"}, {0x00, "90000"}}),
         monitor));

constexpr auto challeng_ports = join(
    system_ports<Active::low>, challeng_player(1, challeng_p1), challeng_player(2, challeng_p2),
    port(coinage_p1_p2,
         dip(0xc0, "Lives", {{0xc0, "3", is_default}, {0x80, "4"}, {0x40, "5"}, {0x00, "6"}})),
    port(dip(0x07, "Bonus Life", {{0x01, "20000"}, {0x00, "30000"}, {0x07, "40000", is_default},
                                  {0x06, "50000"}, {0x05, "60000"}, {0x04, "70000"},
                                  {0x03, "80000"}, {0x02, "90000"}}),
         monitor));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto sound_rom(const char* name) {
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(name, 0xf800, 0x0800));
}

// Each of Kaos's ROMs fills the same 2K in the lower and the upper half of the program.
constexpr auto mirrored_halves(const char* name, u32 at) {
    return join(rom_load(name, at, 0x0800), rom_continue(at + 0x4000, 0x0800));
}

constexpr auto kaos_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    mirrored_halves("kaosab.g2", 0x9000), mirrored_halves("kaosab.j2", 0x9800),
    mirrored_halves("kaosab.j1", 0xa000), mirrored_halves("kaosab.g1", 0xa800),
    mirrored_halves("kaosab.f1", 0xb000), mirrored_halves("kaosab.e1", 0xb800),
    sound_rom("kaossnd.e1"));

constexpr auto killcom_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xc000, 0x0800, {"killcom.e2", "killcom.f2", "killcom.g2", "killcom.j2",
                                "killcom.j1", "killcom.g1", "killcom.f1", "killcom.e1"}),
    sound_rom("killsnd.e1"));

constexpr auto megatack_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xc000, 0x0800, {"megattac.e2", "megattac.f2", "megattac.g2", "megattac.j2",
                                "megattac.j1", "megattac.g1", "megattac.f1", "megattac.e1"}),
    sound_rom("megatsnd.e1"));

constexpr auto challeng_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xa000, 0x1000, {"chall.6", "chall.5", "chall.4", "chall.3", "chall.2", "chall.1"}),
    sound_rom("chall.snd"));

// --- The games ----------------------------------------------------------------------------------

constexpr auto centuri = "GamePlan (Centuri license)";

constexpr GameRecord games[] = {
    {"kaos", "", "1981", "Kaos", "GamePlan",
     gameplan_machine, kaos_ports, kaos_roms, ORIENT_ROT270},
    {"killcom", "", "1980", "Killer Comet", centuri,
     gameplan_machine, killcom_ports, killcom_roms, ORIENT_ROT0},
    {"megatack", "", "1980", "MegaTack", centuri,
     gameplan_machine, megatack_ports, megatack_roms, ORIENT_ROT0},
    {"challeng", "", "1981", "Challenger", centuri,
     gameplan_machine, challeng_ports, challeng_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

bool gameplan_video_start() {
    start_state("gameplan", video, video.command, video.color, video.x, video.y, video.clear_color,
                video.clear_request, video.reads, video.port);
    const std::string_view name = Machine->game->name;
    variant = {.kaos = name == "kaos", .megatack = name == "megatack"};
    return plain_bitmap_video_start();
}

extern const GameTable gameplan_games{games};

}  // namespace vesk
