// Sun Electronics' two-CPU bitmap board (Route 16, Stratovox and Speak & Rescue; T.T. Mahjong):
// two Z80s share 1 KB of RAM, and each owns a bitmap of 256 x 256 pixels of two bits, shown one
// over the other with four colours each from a colour PROM. The Stratovox boards add a SN76477 and
// a DAC for the voice; the mahjong board a key matrix.
#include "audio/analog/sn76477.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/mahjong.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- The board ----------------------------------------------------------------------------------

struct {
    u8 shared[0x400]{};
    u8 last_ctrl_a = 0, last_ctrl_b = 0;        // a write of the same value is ignored
    u8 palette_bank_a = 0, palette_bank_b = 0;  // PROM indices, in fours
    bool display_off_a = false, display_off_b = false;
    bool flipped = false;
    int voice_counter = 0;  // Speak & Rescue's
    u8 key_select = 0;      // T.T. Mahjong's
} board;

// Route 16's own hardware, as the game's init says; Stratovox's is the other.
bool route16_hardware = false;

// How the colour PROM's bits drive the guns.
enum class GunBits { red_first, blue_first };
GunBits gun_bits = GunBits::red_first;

MappedRam<u8> video_ram_a, video_ram_b;

// Each of the eight pens is one of the PROM's entries, its guns full on or off.
void set_pens(u32 first_pen, u32 prom_index) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    if (prom.empty()) return;
    for (u32 pen = 0; pen < 4; ++pen) {
        const u8 entry = wrapped(prom, prom_index + pen);
        const u8 red = bit(entry, gun_bits == GunBits::red_first ? 0 : 2) ? 0xff : 0;
        const u8 blue = bit(entry, gun_bits == GunBits::red_first ? 2 : 0) ? 0xff : 0;
        palette_set_color(first_pen + pen, red, bit(entry, 1) ? 0xff : 0, blue);
    }
}

void route16_start() {
    start_state("route16", board, board.shared, board.last_ctrl_a, board.last_ctrl_b,
                board.palette_bank_a, board.palette_bank_b, board.display_off_a,
                board.display_off_b, board.flipped, board.voice_counter, board.key_select);
}

bool route16_video_start() {
    set_pens(0, 0);
    set_pens(4, 0);
    return true;
}

u8 route16_shared_r(u32 offset) { return wrapped(board.shared, offset); }

// Route 16's program hands over to the other CPU by writing 0xff to these bytes, and waits.
void route16_shared_w(u32 offset, u8 data) {
    wrapped(board.shared, offset) = data;
    if (route16_hardware && offset >= 0x313 && offset <= 0x319 && data == 0xff) {
        cpu_yield_until_timeslice();
    }
}

template <bool DisplaySwitch>
void route16_ctrl_a_w(u32, u8 data) {
    if (data == board.last_ctrl_a) return;
    board.last_ctrl_a = data;
    board.display_off_a = DisplaySwitch && bit(data, 1) && route16_hardware;
    board.palette_bank_a = u8((data & 0x1f) * 4);
    coin_counter_update(0, bit(data, 5));
    set_pens(0, board.palette_bank_a);
}

template <bool DisplaySwitch>
void route16_ctrl_b_w(u32, u8 data) {
    if (data == board.last_ctrl_b) return;
    board.last_ctrl_b = data;
    board.display_off_b = DisplaySwitch && bit(data, 1) && route16_hardware;
    board.palette_bank_b = u8((data & 0x1f) * 4);
    board.flipped = bit(data, 5);
    set_pens(4, board.palette_bank_b);
}

void stratvox_sound_ctrl_w(u32, u8 data) {
    if (route16_hardware) return;
    SN76477_mixer_w(0, bits(data, 4, 3));
    SN76477_envelope_w(0, bits(data, 2, 2));
    SN76477_vco_w(0, bit(data, 1));
    SN76477_enable_w(0, bit(data, 0));
}

// Speak & Rescue's program times its voice by how often it can read this.
u8 speakres_voice_timer_r(u32) {
    ++board.voice_counter;
    if (board.voice_counter > 0x10000) board.voice_counter = 0x10000;
    return u8(0xf8 | (board.voice_counter <= 768 ? 0x05 : 0) |
              (board.voice_counter <= 512 ? 0x02 : 0));
}

void speakres_voice_timer_reset_w(u32, u8) { board.voice_counter = 0; }

void ttmahjng_key_select_w(u32, u8 data) { board.key_select = data; }

u8 ttmahjng_key_r(u32) {
    switch (board.key_select) {
    case 1: return u8(input_port_read(2));
    case 2: return u8(input_port_read(3));
    case 4: return u8(input_port_read(4));
    case 8: return u8(input_port_read(5));
    default: return 0;
    }
}

// --- The picture --------------------------------------------------------------------------------

// A byte is four pixels of a row, each two bits: the high one from the upper nibble.
u8 pixel_of(const MappedRam<u8>& ram, u32 x, u32 y) {
    const u8 byte = ram[y << 6 | x >> 2];
    const u32 n = x & 3;
    return u8(bit(byte, int(n + 4)) << 1 | u32(bit(byte, int(n))));
}

// The second CPU's bitmap behind the first's, whose colour 0 lets it through. A flipped screen
// turns both round.
void route16_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool show_a = !board.display_off_a, show_b = !board.display_off_b;
    // With both bitmaps switched off the monitor shows black, not what an earlier frame left.
    if (!show_a && !show_b) return bitmap_fill(bitmap, palette_black_pen(), clip);
    std::array<u8, 256> row{};
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        for (u32 x = 0; x < row.size(); ++x) {
            const u32 sx = board.flipped ? 255 - x : x;
            const u32 sy = board.flipped ? 255 - u32(y) : u32(y);
            const u8 a = pixel_of(video_ram_a, sx, sy & 0xff);
            const u8 b = u8(4 + pixel_of(video_ram_b, sx, sy & 0xff));
            row[x] = !show_a ? b : !show_b || a != 0 ? a : b;
        }
        bitmap_draw_row8(bitmap, 0, y, row, Machine->pens);
    }
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> route16_cpu1_map[] = {
    {0x0000, 0x2fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x43ff, route16_shared_r, route16_shared_w},
    {0x4800, 0x4800, in_port_0_r,      route16_ctrl_a_w<true>},
    {0x5000, 0x5000, in_port_1_r,      route16_ctrl_b_w<true>},
    {0x5800, 0x5800, in_port_2_r,      {}},
    {0x8000, 0xbfff, HANDLER_RAM,      {HANDLER_RAM, &video_ram_a}},
    {0xc000, 0xc000, {},               HANDLER_RAM},
};

constexpr auto speakres_cpu1_map = amend_map(route16_cpu1_map, {
    {0x5800, 0x5800, in_port_2_r,            speakres_voice_timer_reset_w},
    {0x6000, 0x6000, speakres_voice_timer_r, {}},
});

constexpr MapRow<u8> route16_cpu1_ports[] = {
    {0x6800, 0x6800, {}, AY8910_data_0_w},
    {0x6900, 0x6900, {}, AY8910_select_0_w},
};

constexpr MapRow<u8> route16_cpu2_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,      HANDLER_ROM},
    {0x2800, 0x2800, {},               DAC_data_0_w},
    {0x4000, 0x43ff, route16_shared_r, route16_shared_w},
    {0x8000, 0xbfff, HANDLER_RAM,      {HANDLER_RAM, &video_ram_b}},
    {0xc000, 0xc1ff, {},               HANDLER_NOP},
};

// Route 16 has no DAC behind the second CPU's port.
constexpr auto route16_only_cpu2_map = amend_map(route16_cpu2_map, {
    {0x2800, 0x2800, {}, HANDLER_NOP},
});

constexpr MapRow<u8> ttmahjng_cpu1_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x43ff, route16_shared_r, route16_shared_w},
    {0x4800, 0x4800, in_port_0_r,      route16_ctrl_a_w<false>},
    {0x5000, 0x5000, in_port_1_r,      route16_ctrl_b_w<false>},
    {0x5800, 0x5800, ttmahjng_key_r,   ttmahjng_key_select_w},
    {0x5f3e, 0x5f3e, {},               HANDLER_NOP},
    {0x6800, 0x6800, {},               AY8910_data_0_w},
    {0x6900, 0x6900, {},               AY8910_select_0_w},
    {0x7838, 0x7838, HANDLER_NOP,      {}},
    {0x7859, 0x7859, HANDLER_NOP,      {}},
    {0x8000, 0xbfff, HANDLER_RAM,      {HANDLER_RAM, &video_ram_a}},
};

constexpr MapRow<u8> ttmahjng_cpu2_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,      HANDLER_ROM},
    {0x4000, 0x43ff, route16_shared_r, route16_shared_w},
    {0x8000, 0xbfff, HANDLER_RAM,      {HANDLER_RAM, &video_ram_b}},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr AY8910Interface route16_ay8910{
    .num = 1, .baseclock = 1'250'000, .mixing_level = {50}, .portAwrite = {stratvox_sound_ctrl_w}};

constexpr AY8910Interface ttmahjng_ay8910{.num = 1, .baseclock = 1'250'000, .mixing_level = {50}};

constexpr SN76477Interface stratvox_sn76477{.num = 1,
                                            .mixing_level = {50},
                                            .noise_res = {47e3},
                                            .filter_res = {150e3},
                                            .filter_cap = {1e-9},
                                            .decay_res = {3.3e6},
                                            .attack_decay_cap = {1e-6},
                                            .attack_res = {4.7e3},
                                            .amplitude_res = {200e3},
                                            .feedback_res = {55e3},
                                            .vco_voltage = {5.0 / 6},
                                            .vco_cap = {22e-9},
                                            .vco_res = {100e3},
                                            .pitch_voltage = {5.0},
                                            .slf_res = {75e3},
                                            .slf_cap = {1e-6},
                                            .oneshot_cap = {2.2e-6},
                                            .oneshot_res = {4.7e3}};

constexpr DACInterface stratvox_dac{.num = 1, .mixing_level = {50}};

template <const auto& Cpu1Map, const auto& Cpu2Map>
void construct_board(MachineDescription& md, std::span<const MapRow<u8>> cpu1_ports = {}) {
    CpuSlot* const cpu1 = mdesc_add_cpu(md, "cpu1", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 2'500'000);
    cpu1->memory(Cpu1Map).vblank_irq(gen_irq0_hold);
    if (!cpu1_ports.empty()) cpu1->ports(cpu1_ports);
    mdesc_add_cpu(md, "cpu2", CPU_Z80, 2'500'000)->memory(Cpu2Map);
    md.machine_start_fn = route16_start;

    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 8);
    mdesc_set_video(md, route16_video_start, route16_video_update);
}

void construct_route16(MachineDescription& md) {
    construct_board<route16_cpu1_map, route16_only_cpu2_map>(md, route16_cpu1_ports);
    mdesc_add_sound(md, "", route16_ay8910);
}

template <const auto& Cpu1Map>
void construct_stratvox_board(MachineDescription& md) {
    construct_board<Cpu1Map, route16_cpu2_map>(md, route16_cpu1_ports);
    mdesc_add_sound(md, "", route16_ay8910);
    mdesc_add_sound(md, "", stratvox_sn76477);
    mdesc_add_sound(md, "", stratvox_dac);
}

constexpr auto& construct_stratvox = construct_stratvox_board<route16_cpu1_map>;
constexpr auto& construct_speakres = construct_stratvox_board<speakres_cpu1_map>;

void construct_spacecho(MachineDescription& md) {
    construct_speakres(md);
    md.cpus[1].vblank_irq(gen_irq0_hold, 48);
}

void construct_ttmahjng(MachineDescription& md) {
    construct_board<ttmahjng_cpu1_map, ttmahjng_cpu2_map>(md);
    mdesc_add_sound(md, "", ttmahjng_ay8910);
}

void init_route16() {
    route16_hardware = true;
    gun_bits = GunBits::red_first;
}

void init_stratvox() {
    route16_hardware = false;
    gun_bits = GunBits::red_first;
}

void init_ttmahjng() {
    route16_hardware = false;
    gun_bits = GunBits::blue_first;
}

// --- Inputs -------------------------------------------------------------------------------------

// The players' bits (active high) are laid out in the order of their kind.
template <bool FourWay>
constexpr auto player_port(int player) {
    constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
    const auto joystick = FourWay ? joystick_4way(player, stick, Active::high)
                                  : joystick_8way(player, stick, Active::high);
    return port(joystick, buttons(player, {0x10}, Active::high),
                active_high(0x40, IPT_START1 + u32(player - 1)),
                active_high(0x80, (IPT_COIN1 + u32(player - 1)) | ipf_impulse(1)));
}

// Where the switches lie is not known. Route 16's are "Lives", two unknown, "Coinage", "Cabinet",
// "Flip Screen" and "Demo Sounds"; Stratovox's and Space Echo's "Lives", "Replenish Astronouts",
// "2 Attackers At Wave", "Astronauts Kidnapped", "Cabinet", "Flip Screen" and "Demo Voices";
// Speak & Rescue's "Lives", "2 Attackers At Wave", "Bonus Life", "Cabinet", "Flip Screen" and
// "Demo Voices".
constexpr auto route16_ports =
    join(port(unknown_switches<0xff>(Active::high)), player_port<true>(1), player_port<true>(2));

constexpr auto stratvox_ports =
    join(port(unknown_switches<0xff>(Active::high)), player_port<false>(1), player_port<false>(2));

// The keys of four rows, each read when the select has its own bit set.
// clang-format off
constexpr auto ttmahjng_ports = join(
    port(off_on(Active::low, 0x01, "Unknown 01"), off_on(Active::low, 0x02, "Unknown 02"),
         off_on(Active::low, 0x04, "Unknown 04"), off_on(Active::low, 0x08, "Unknown 08"),
         off_on(Active::low, 0x10, "Unknown 10"), off_on(Active::low, 0x20, "Unknown 20"),
         off_on(Active::low, 0x40, "Unknown 40"), off_on(Active::low, 0x80, "Unknown 80")),
    port(active_low(0x80, IPT_COIN1 | ipf_impulse(1))),
    port(panel_key(0x01, "P1 A", KEY_A), panel_key(0x02, "P1 E", KEY_E),
         panel_key(0x04, "P1 I", KEY_I), panel_key(0x08, "P1 M", KEY_M),
         panel_key(0x10, "P1 Kan", KEY_LEFT_CONTROL), active_low(0x20, IPT_START1)),
    port(panel_key(0x01, "P1 B", KEY_B), panel_key(0x02, "P1 F", KEY_F),
         panel_key(0x04, "P1 J", KEY_J), panel_key(0x08, "P1 N", KEY_N),
         panel_key(0x10, "P1 Reach", KEY_LEFT_SHIFT), active_low(0x20, IPT_START2)),
    port(panel_key(0x01, "P1 C", KEY_C), panel_key(0x02, "P1 G", KEY_G),
         panel_key(0x04, "P1 K", KEY_K), panel_key(0x08, "P1 Chi", KEY_SPACE),
         panel_key(0x10, "P1 Ron", KEY_Z)),
    port(panel_key(0x01, "P1 D", KEY_D), panel_key(0x02, "P1 H", KEY_H),
         panel_key(0x04, "P1 L", KEY_L), panel_key(0x08, "P1 Pon", KEY_LEFT_ALT)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each CPU's program from 0 in its 64 KB; the first of the two colour PROMs is the one used.
constexpr auto board_roms(u32 first, u32 second) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, first),
                rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, second),
                rom_region(REGION_TYPE_PROMS, 0x200),
                unnamed_series<2>(REGION_TYPE_PROMS, 0, 0x100));
}

constexpr auto route16_roms = board_roms(0x3000, 0x2000);
constexpr auto ttmahjng_roms = board_roms(0x4000, 0x2000);

constexpr u32 rot270 = ORIENT_ROT270;

constexpr GameRecord route16{"route16",
                             "",
                             "1981",
                             "Route 16",
                             "Tehkan/Sun (Centuri license)",
                             construct_route16,
                             route16_ports,
                             route16_roms,
                             rot270,
                             init_route16};

constexpr GameRecord speakres{
    "speakres",     "",           "1980", "Speak & Rescue", "Sun Electronics", construct_speakres,
    stratvox_ports, route16_roms, rot270, init_stratvox};

constexpr GameRecord games[] = {
    route16,
    clone_of(route16, "route16b", "Route 16 (bootleg)", {.manufacturer = "bootleg"}),
    speakres,
    clone_of(
        speakres, "stratvox", "Stratovox",
        {.manufacturer = "[Sun Electronics] (Taito license)", .construct_fn = construct_stratvox}),
    clone_of(speakres, "spacecho", "Space Echo",
             {.manufacturer = "bootleg", .construct_fn = construct_spacecho}),
    {"ttmahjng", "", "1981", "T.T. Mahjong", "Taito", construct_ttmahjng, ttmahjng_ports,
     ttmahjng_roms, ORIENT_ROT0, init_ttmahjng},
};

}  // namespace

extern const GameTable route16_games{games};

}  // namespace vesk
