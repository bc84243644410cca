// The Scramble sound board: a Z80 at 1.79 MHz with two AY-3-8910. The main CPU's command waits in
// a latch read through the second AY's port A; a 7474 holds the Z80's interrupt from the trigger
// until it is acknowledged; the second AY's port B reads a counter that steps through ten phases;
// and the address lines of writes to 9000-9fff choose RC filters on the six outputs. Frogger's
// board has one AY, its trigger on bit 0, and filters on three outputs.
#include "audio/mixer.h"
#include "audio/stream.h"
#include "devices/ttl7474.h"
#include "drivers/konami/konami_sound.h"
#include "drivers/konami/scramble_board.h"

namespace vesk {
namespace {

constexpr u8 scramble_timer[10] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x90, 0xa0, 0xb0, 0xa0, 0xd0};
constexpr u8 frogger_timer[10] = {0x00, 0x10, 0x08, 0x18, 0x40, 0x90, 0x88, 0x98, 0x88, 0xd0};

struct {
    KonamiPhaseCounter<> scramble;
    KonamiPhaseCounter<> frogger;
    std::array<u8, 0x400> ram{};
} sound;

}  // namespace

void scramble_sound_start() {
    start_state("scramble_sound", sound, sound.scramble.last, sound.scramble.count,
                sound.frogger.last, sound.frogger.count, sound.ram);
}

namespace {

u8 scramble_portB_r(u32) { return sound.scramble.read(scramble_timer); }
u8 frogger_portB_r(u32) { return sound.frogger.read(frogger_timer); }

u8 scobra_soundram_r(u32 offset) { return sound.ram[offset & 0x3ff]; }
void scobra_soundram_w(u32 offset, u8 data) { sound.ram[offset & 0x3ff] = data; }

void frogger_filter_w(u32 offset, u8) {
    konami_rc_filter(0, offset, 6);
    konami_rc_filter(1, offset, 8);
    konami_rc_filter(2, offset, 10);
}

void scramble_filter_w(u32 offset, u8 data) {
    frogger_filter_w(offset, data);
    konami_rc_filter(3, offset, 0);
    konami_rc_filter(4, offset, 2);
    konami_rc_filter(5, offset, 4);
}

// The interrupt stays asserted while the flip-flop is set.
void scramble_sh_7474_callback() { cpu_set_irq_line(1, 0, line_state(!ttl7474_output_comp(0))); }

int scramble_sh_irq_ack(int) {
    ttl7474_set_inputs(0, 1, TTL_UNCHANGED, TTL_UNCHANGED, TTL_UNCHANGED);
    ttl7474_set_inputs(0, 0, TTL_UNCHANGED, TTL_UNCHANGED, TTL_UNCHANGED);
    return 0xff;
}

constexpr Ttl7474Interface scramble_sh_7474_interface{scramble_sh_7474_callback};

void scramble_sh_init() {
    cpu_set_irq_ack_callback(1, scramble_sh_irq_ack);
    ttl7474_config(0, scramble_sh_7474_interface);
    ttl7474_set_inputs(0, 0, 0, TTL_UNCHANGED, 1);
}

// The flip-flop is clocked as the line goes from 1 to 0.
void trigger(int line, u8 data) {
    ttl7474_set_inputs(0, TTL_UNCHANGED, TTL_UNCHANGED, !bit(data, line), TTL_UNCHANGED);
}

// clang-format off
constexpr MapRow<u8> scobra_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x8fff, scobra_soundram_r, scobra_soundram_w},
    {0x9000, 0x9fff, {},                scramble_filter_w},
};

constexpr MapRow<u8> scobra_sound_ports[] = {
    {0x10, 0x10, {},              AY8910_select_0_w},
    {0x20, 0x20, AY8910_data_0_r, AY8910_data_0_w},
    {0x40, 0x40, {},              AY8910_select_1_w},
    {0x80, 0x80, AY8910_data_1_r, AY8910_data_1_w},
};

constexpr MapRow<u8> hotshock_sound_ports[] = {
    {0x10, 0x10, {},              AY8910_select_0_w},
    {0x20, 0x20, AY8910_data_0_r, AY8910_data_0_w},
    {0x40, 0x40, AY8910_data_1_r, AY8910_data_1_w},
    {0x80, 0x80, {},              AY8910_select_1_w},
};

constexpr MapRow<u8> frogger_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0x6fff, {},          frogger_filter_w},
};

constexpr MapRow<u8> frogger_sound_ports[] = {
    {0x40, 0x40, AY8910_data_0_r, AY8910_data_0_w},
    {0x80, 0x80, {},              AY8910_select_0_w},
};

// Reads as on Super Cobra's board; the RAM is written only in its first kilobyte.
constexpr auto hustlerb_sound_rows = amend_map(scobra_sound_map, {
    {0x6000, 0x6fff, {}, frogger_filter_w},
    {0x8400, 0x8fff, {}, HANDLER_NOP},
    {0x9000, 0x9fff, {}, HANDLER_UNMAPPED},
});

constexpr MapRow<u8> hustlerb_sound_ports[] = {
    {0x40, 0x40, {},              AY8910_select_0_w},
    {0x80, 0x80, AY8910_data_0_r, AY8910_data_0_w},
};
// clang-format on

void add_sound_cpu(MachineDescription& md, const AddressMap& map, const AddressMap& ports) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, SCRAMBLE_SOUND_CLOCK)
        ->memory(map)
        .ports(ports);
}

}  // namespace

constexpr AddressMap hotshock_sound_io{hotshock_sound_ports};
constexpr AddressMap hustlerb_sound_map{hustlerb_sound_rows};
constexpr AddressMap hustlerb_sound_io{hustlerb_sound_ports};

constexpr AY8910Interface scramble_ay8910_interface{
    .num = 2,
    .baseclock = SCRAMBLE_SOUND_CLOCK,
    .mixing_level = {mixer_level(16, MIXER_PAN_BOTH, 1), mixer_level(16, MIXER_PAN_BOTH, 1)},
    .portAread = {nullptr, sound_latch_r},
    .portBread = {nullptr, scramble_portB_r}};

constexpr AY8910Interface frogger_ay8910_interface{
    .num = 1,
    .baseclock = SCRAMBLE_SOUND_CLOCK,
    .mixing_level = {mixer_level(80, MIXER_PAN_BOTH, 1)},
    .portAread = {sound_latch_r},
    .portBread = {frogger_portB_r}};

constexpr AY8910Interface triplep_ay8910_interface{
    .num = 1, .baseclock = SCRAMBLE_SOUND_CLOCK, .mixing_level = {50}};

void scramble_sound_board(MachineDescription& md) {
    add_sound_cpu(md, scobra_sound_map, scobra_sound_ports);
    mdesc_add_sound(md, "ay", scramble_ay8910_interface);
}

void frogger_sound_board(MachineDescription& md) {
    mdesc_find_cpu(md, "sound")->memory(frogger_sound_map).ports(frogger_sound_ports);
    mdesc_replace_sound(md, "ay", frogger_ay8910_interface);
}

// The main CPU starts with its NMI off; the game turns it on.
void machine_init_scramble() {
    cpu_set_interrupt_enable(0, false);
    if (Machine->mdesc->used_cpus().size() > 1) scramble_sh_init();
}

// Bit 4 mutes the whole board.
void scramble_sh_irqtrigger_w(u32, u8 data) {
    trigger(3, data);
    mixer_set_sound_enable(!bit(data, 4));
}

void frogger_sh_irqtrigger_w(u32, u8 data) { trigger(0, data); }

void hotshock_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line(1, 0, LINE_PULSE); }

}  // namespace vesk
