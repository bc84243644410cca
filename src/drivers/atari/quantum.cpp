// Atari's Quantum: a 68000 on the colour analog vector board, with a trackball and two POKEYs
// that make the sound and read the switches through their paddle inputs. The monitor stands
// upright, so the picture is always shown with its axes exchanged.
#include "drivers/atari/atari_vector.h"

namespace vesk {
namespace {

constexpr int main_clock = 6'000'000;

// Bit 0 is the vector generator's idle line; the port's unused bit there reads high, and would
// hide a busy generator from the program.
u16 quantum_switches_r(u32, u16) { return u16((input_port_read(0) & ~1u) | (vg_done_r() ? 1 : 0)); }

u16 quantum_trackball_r(u32, u16) {
    return u16(bits(input_port_read(4), 0, 4) << 4 | bits(input_port_read(3), 0, 4));
}

// Paddle input n reads bit n of the port, on its bit 7.
template <int Port>
u8 quantum_input_r(u32 pot) {
    return bit(input_port_read(Port), pot % 8) ? 0x80 : 0;
}

inline constexpr auto& quantum_input_1_r = quantum_input_r<1>;
inline constexpr auto& quantum_input_2_r = quantum_input_r<2>;

// Address bit 4 chooses the POKEY; only the low byte lane reaches them.
u16 quantum_snd_r(u32 offset, u16) { return POKEY_register_r(bit(offset, 4), offset & 0x0f); }

void quantum_snd_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) POKEY_register_w(bit(offset, 4), offset & 0x0f, u8(data));
}

void quantum_led_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 0));
    board_led_set(0, bit(data, 4));
    board_led_set(1, bit(data, 5));
    vector_mirror_x(bit(data, 6));
    vector_mirror_y(bit(data, 7));
    vector_exchange_xy(true);
}

// clang-format off
constexpr MapRow<u16> quantum_map[] = {
    {0x000000, 0x013fff, HANDLER_ROM,         HANDLER_ROM},
    {0x018000, 0x01cfff, HANDLER_RAM,         HANDLER_RAM},
    {0x800000, 0x801fff, HANDLER_RAM,         {HANDLER_RAM, &vectorram16, &vectorram_size}},
    {0x840000, 0x84003f, quantum_snd_r,       quantum_snd_w},
    {0x900000, 0x9001ff, HANDLER_RAM,         {HANDLER_RAM, &generic_nvram16_base,
                                               &generic_nvram_length}},
    {0x940000, 0x940001, quantum_trackball_r, {}},
    {0x948000, 0x948001, quantum_switches_r,  {}},
    {0x950000, 0x95001f, {},                  vg_colorram16_w},
    {0x958000, 0x958001, {},                  quantum_led_w},
    {0x960000, 0x960001, {},                  HANDLER_NOP},
    {0x968000, 0x968001, {},                  vg_reset_word_w},
    {0x978000, 0x978001, HANDLER_NOP,         vg_go_word_w},
};
// clang-format on

constexpr POKEYInterface quantum_pokey =
    pokeys_read_by_pots(600'000, quantum_input_1_r, quantum_input_2_r);

void construct_quantum(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M68000, main_clock)->memory(quantum_map).vblank_irq(gen_irq1_hold, 3);
    md.nvram_fn = generic_nvram16_handler_ff;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_vector_screen(md, {0, 600, 0, 900}, vg_palette_rgb, avg_video_start_type9);
    mdesc_add_sound(md, "", quantum_pokey);
}

// clang-format off
constexpr auto quantum_ports = join(
    port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_COIN3), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_COIN2), active_low(0x20, IPT_COIN1),
         active_low(0x40, IPT_UNKNOWN), service_mode(0x80)),
    port(dip(0xc0, "Coinage", {{0x80, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0xc0, "1 Coin/2 Credits"}, {0x40, "Free Play"}}),
         dip(0x30, "Right Coin", {{0x00, "*1", is_default}, {0x20, "*4"}, {0x10, "*5"},
                                  {0x30, "*6"}}),
         dip(0x08, "Left Coin", {{0x00, "*1", is_default}, {0x08, "*2"}}),
         dip(0x07, "Bonus Coins", {{0x00, "None", is_default}, {0x01, "1 each 5"},
                                   {0x02, "1 each 4"}, {0x05, "1 each 3"}, {0x06, "2 each 4"}})),
    port(unknown_switches<0xff>(Active::high)),
    port(analog(0x0f, IPT_TRACK_Y | IPF_REVERSE, {.sensitivity = 10, .key_delta = 10})),
    port(analog(0x0f, IPT_TRACK_X, {.sensitivity = 10, .key_delta = 10})));
// clang-format on

// Even bytes from the first of each pair of 8 KB ROMs, odd bytes from the second.
constexpr auto quantum_set(const char* const (&names)[10]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x14000),
                rom_interleaved(0x00000, 0x2000, {names[0], names[1]}),
                rom_interleaved(0x04000, 0x2000, {names[2], names[3]}),
                rom_interleaved(0x08000, 0x2000, {names[4], names[5]}),
                rom_interleaved(0x0c000, 0x2000, {names[6], names[7]}),
                rom_interleaved(0x10000, 0x2000, {names[8], names[9]}));
}

constexpr auto quantum_roms =
    quantum_set({"136016.201", "136016.206", "136016.102", "136016.107", "136016.203", "136016.208",
                 "136016.104", "136016.109", "136016.105", "136016.110"});
constexpr auto quantum1_roms =
    quantum_set({"136016.101", "136016.106", "136016.102", "136016.107", "136016.103", "136016.108",
                 "136016.104", "136016.109", "136016.105", "136016.110"});
constexpr auto quantump_roms =
    quantum_set({"quantump.2e", "quantump.3e", "quantump.2f", "quantump.3f", "quantump.2h",
                 "quantump.3h", "quantump.2k", "quantump.3k", "quantump.2l", "quantump.3l"});

constexpr GameRecord quantum{"quantum",         "",           "1982",
                             "Quantum (rev 2)", "Atari",      construct_quantum,
                             quantum_ports,     quantum_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    quantum,
    clone_of(quantum, "quantum1", "Quantum (rev 1)", {.rom_list = quantum1_roms}),
    clone_of(quantum, "quantump", "Quantum (prototype)", {.rom_list = quantump_roms}),
};

}  // namespace

extern const GameTable quantum_games{games};

}  // namespace vesk
