// The PIA wiring of williams_pias.h.
#include "drivers/williams/williams_pias.h"

#include "audio/pcm/dac.h"
#include "audio/speech/hc55516.h"
#include "cpu/m6809/m6809.h"
#include "devices/pia6821.h"
#include "devices/ticket_dispenser.h"
#include "drivers/driver.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

// Holds the constant tables that tell three 6821 PIAs which handler serves each port, control line
// and interrupt, together with those handlers. A sound command leaves through PIA 1's port B and
// reaches PIA 2 from a zero-delay timer callback, not inside the main CPU's write. The handlers
// share one small latch structure: output lines write it, and later port reads or commands use it.
// williams_configure_pias picks one table per PIA by enumerator, and williams_pias_start enters
// the latches in saved states.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

struct {
    // Tested only for zero or nonzero, so any nonzero write selects the alternate port.
    u8 input_select = 0;
    u16 joust2_command = 0;  // bits 0-7 the data, bit 8 the extra line
} pias;

void main_irq(int state) { cpu_set_irq_line(main_cpu, M6809_IRQ_LINE, line_state(state)); }
void main_firq(int state) { cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, line_state(state)); }
void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state)); }

// --- Inputs --------------------------------------------------------------------------------------

u8 in_port(int port) { return u8(input_port_read(port)); }

// Hangs on CB2 or CA2 of PIA 0, depending on the table, so a game must set that line before it
// reads the port.
void input_select_w(u32, u8 data) { pias.input_select = data; }

u8 joust_port_a_r(u32) { return in_port(pias.input_select ? 3 : 0); }
u8 splat_port_b_r(u32) { return in_port(pias.input_select ? 4 : 1); }

// The stick's seven positions are read as the lines of a thermometer code; anything past the
// last position reads as the centre's code.
constexpr u8 position_code(u32 position) {
    constexpr u8 codes[7] = {0x00, 0x01, 0x03, 0x07, 0x0e, 0x0c, 0x08};
    // The caller passes a whole nibble, so 7 to 15 can arrive here; they give 0, the same as
    // position 0, instead of reading past the table.
    return position < 7 ? codes[position] : 0;
}

u8 williams_49way_r(u32) {
    // IN3's upper nibble fills the high half and IN4's the low half. With IN3 = 0x30 and IN4 =
    // 0x50 the positions are 3 and 5, the codes 0x07 and 0x0c, and the port reads 0x7c.
    return u8(position_code(in_port(3) >> 4) << 4 | position_code(in_port(4) >> 4));
}

u8 blastkit_port_a_r(u32 offset) {
    return pias.input_select ? williams_49way_r(offset) : in_port(5);
}

// The assist input turns the ship: thrust while it faces the other way becomes reverse.
u8 assisted_input(u32 direction_address) {
    u8 value = in_port(0);
    const u8 assist = in_port(3);
    if (assist == 0) return value;
    // The assist bits are merged first, so the swap below also acts on a bit that came from IN0
    // alone.
    value |= assist;
    // The direction byte comes straight from the CPU's memory region, so the address must match
    // the game's own variable. While it holds 0xfd, bits 1 and 6 trade places: an assist of 0x02
    // is returned as 0x40. If both bits are set, bit 1 is handled first and only bit 6 stays.
    if (region_base(REGION_TYPE_CPU1)[direction_address] == 0xfd) {
        if (bit(value, 1)) {
            value = u8((value & ~0x02) | 0x40);
        } else if (bit(value, 6)) {
            value = u8((value & ~0x40) | 0x02);
        }
    }
    return value;
}

u8 defender_input_r(u32) { return assisted_input(0xa0bb); }
u8 stargate_input_r(u32) { return assisted_input(0x9c92); }

// The status is merged by OR, so it can show only on bits that IN0 reads as 0.
u8 lottofun_port_a_r(u32) { return in_port(0) | ticket_dispenser_status_r(0); }

u8 williams2_port_a_r(u32) { return in_port(pias.input_select ? 3 : 0); }

u8 tshoot_gun_r(u32) {
    const u8 v = in_port(pias.input_select ? 3 : 0);
    // Turns the low six bits from binary into Gray code, where neighbouring positions differ in
    // one bit, and leaves bits 6 and 7 alone. Position 5 becomes 5 ^ 2 = 7. The 0x1f mask keeps
    // bit 6 from sliding into the gun's top bit.
    return u8((v & 0xc0) | ((v & 0x3f) ^ ((v >> 1) & 0x1f)));
}

void tshoot_lamps_w(u32, u8 data) {
    board_led_set(0, bit(data, 2));
    board_led_set(1, bit(data, 3));
}

// --- The sound command ---------------------------------------------------------------------------

void post_first_generation_command(int value) {
    pia6821_set_input_b(2, u8(value));
    // CB1 follows the value: 0xff is the idle command and drops the line, any other byte raises
    // it. The data is set first, so it is already on port B when the edge arrives.
    pia6821_set_cb1(2, value != 0xff);
}

void williams_snd_cmd_w(u32, u8 data) {
    // The two top bits are forced high, so 0x05 is sent as 0xc5, and 0x3f becomes 0xff, which
    // counts as idle.
    timer_fire_once(0, data | 0xc0, post_first_generation_command);
}

// Passes all eight bits, so here 0x3f is a real command and only 0xff is idle.
void playball_snd_cmd_w(u32, u8 data) { timer_fire_once(0, data, post_first_generation_command); }

// Sets the data alone. The strobe on CA1 comes separately, from CB2 of PIA 1 in the tables below.
void post_second_generation_command(int value) { pia6821_set_input_a(2, u8(value)); }

void williams2_snd_cmd_w(u32, u8 data) { timer_fire_once(0, data, post_second_generation_command); }

void joust2_snd_cmd_w(u32, u8 data) {
    // Replaces the data bits and keeps the extra line as CA2 last left it: with that line high,
    // writing 0x42 gives 0x142.
    pias.joust2_command = u16((pias.joust2_command & 0x100) | data);
    williams_cvsd_board_data_w(pias.joust2_command);
    // The same byte also goes to PIA 2, so one write feeds both sound boards.
    timer_fire_once(0, data, post_second_generation_command);
}

// Changes bit 8 of the stored command but does not send it; the CVSD board sees the new bit with
// the next write to port B. Only the CB1 line moves at once.
void joust2_pia_ca2_w(u32, u8 data) {
    pias.joust2_command = u16((pias.joust2_command & 0xff) | (data ? 0x100 : 0));
    pia6821_set_cb1(JOUST2_CVSD_PIA, data != 0);
}

// Adapts one input of one PIA to the signature of an output handler, so that a constant table can
// join an output of one PIA to an input of another.
template <int Pia, PortInput Input>
void pia_input_w(u32, u8 data) {
    pia6821_set_input(Pia, Input, data);
}

void tshoot_maxvol_w(u32, u8 data) {
    error_log_printf("tshoot maxvol = %d (pc:%x)\n", data, cpunum_get_reg(sound_cpu, REG_PC));
}

// --- PIAs ----------------------------------------------------------------------------------------

constexpr Pia6821Interface standard_pia0{.in_a = in_port_0_r, .in_b = in_port_1_r};
constexpr Pia6821Interface joust_pia0{
    .in_a = joust_port_a_r, .in_b = in_port_1_r, .out_cb2 = input_select_w};
constexpr Pia6821Interface splat_pia0{
    .in_a = joust_port_a_r, .in_b = splat_port_b_r, .out_cb2 = input_select_w};
constexpr Pia6821Interface way49_pia0{.in_a = williams_49way_r, .in_b = in_port_1_r};
constexpr Pia6821Interface blastkit_pia0{
    .in_a = blastkit_port_a_r, .in_b = in_port_1_r, .out_cb2 = input_select_w};
constexpr Pia6821Interface defender_pia0{.in_a = defender_input_r, .in_b = in_port_1_r};
constexpr Pia6821Interface stargate_pia0{.in_a = stargate_input_r, .in_b = in_port_1_r};
constexpr Pia6821Interface lottofun_pia0{
    .in_a = lottofun_port_a_r, .in_b = in_port_1_r, .out_b = ticket_dispenser_motor_w};
// The select latch hangs on CA2 here, not on CB2 as in the Joust, Splat and Blastkit tables.
constexpr Pia6821Interface williams2_pia0{
    .in_a = williams2_port_a_r, .in_b = in_port_1_r, .out_ca2 = input_select_w};
// The only table that uses the fast interrupt: side A raises FIRQ and side B raises IRQ.
constexpr Pia6821Interface mysticm_pia0{
    .in_a = in_port_0_r, .in_b = in_port_1_r, .irq_a = main_firq, .irq_b = main_irq};
constexpr Pia6821Interface tshoot_pia0{.in_a = tshoot_gun_r,
                                       .in_b = in_port_1_r,
                                       .out_b = tshoot_lamps_w,
                                       .out_ca2 = input_select_w,
                                       .irq_a = main_irq,
                                       .irq_b = main_irq};

constexpr Pia6821Interface standard_pia1{
    .in_a = in_port_2_r, .out_b = williams_snd_cmd_w, .irq_a = main_irq, .irq_b = main_irq};
constexpr Pia6821Interface playball_pia1{
    .in_a = in_port_2_r, .out_b = playball_snd_cmd_w, .irq_a = main_irq, .irq_b = main_irq};
constexpr Pia6821Interface williams2_pia1{.in_a = in_port_2_r,
                                          .out_b = williams2_snd_cmd_w,
                                          .out_cb2 = pia_input_w<2, INPUT_CA1>,
                                          .irq_a = main_irq,
                                          .irq_b = main_irq};
constexpr Pia6821Interface joust2_pia1{.in_a = in_port_2_r,
                                       .out_b = joust2_snd_cmd_w,
                                       .out_ca2 = joust2_pia_ca2_w,
                                       .out_cb2 = pia_input_w<2, INPUT_CA1>,
                                       .irq_a = main_irq,
                                       .irq_b = main_irq};

constexpr Pia6821Interface standard_snd_pia{
    .out_a = DAC_data_0_w, .irq_a = sound_irq, .irq_b = sound_irq};
constexpr Pia6821Interface sinistar_snd_pia{.out_a = DAC_data_0_w,
                                            .out_ca2 = HC55516_digit_clock_clear_0_w,
                                            .out_cb2 = HC55516_clock_set_0_w,
                                            .irq_a = sound_irq,
                                            .irq_b = sound_irq};
// Port A and CA2 lead back to port B and CB1 of PIA 1, which gives the sound CPU a way to answer
// the main CPU. The DAC therefore sits on port B, not on port A as in the standard table.
constexpr Pia6821Interface williams2_snd_pia{.out_a = pia_input_w<1, INPUT_PORT_B>,
                                             .out_b = DAC_data_0_w,
                                             .out_ca2 = pia_input_w<1, INPUT_CB1>,
                                             .irq_a = sound_irq,
                                             .irq_b = sound_irq};
constexpr Pia6821Interface tshoot_snd_pia{.out_a = pia_input_w<1, INPUT_PORT_B>,
                                          .out_b = DAC_data_0_w,
                                          .out_ca2 = pia_input_w<1, INPUT_CB1>,
                                          .out_cb2 = tshoot_maxvol_w,
                                          .irq_a = sound_irq,
                                          .irq_b = sound_irq};

// --- Scanline timers -----------------------------------------------------------------------------

// In the order of the enumerations.
constexpr const Pia6821Interface* pia0_wiring[] = {
    &standard_pia0, &joust_pia0,    &splat_pia0,     &way49_pia0,   &blastkit_pia0, &defender_pia0,
    &stargate_pia0, &lottofun_pia0, &williams2_pia0, &mysticm_pia0, &tshoot_pia0};
// Indexed by the enumerator's value without a range check, so a new enumerator needs its entry at
// the same position.
constexpr const Pia6821Interface* pia1_wiring[] = {&standard_pia1, &playball_pia1, &williams2_pia1,
                                                   &joust2_pia1};
constexpr const Pia6821Interface* sound_pia_wiring[] = {&standard_snd_pia, &sinistar_snd_pia,
                                                        &williams2_snd_pia, &tshoot_snd_pia};

}  // namespace

void williams_configure_pias(WilliamsPia0 pia0, WilliamsPia1 pia1, WilliamsSoundPia pia2) {
    // This also clears PIA 3, so a sound board that has a PIA of its own must configure it after
    // this call.
    pia6821_clear_all();
    pia6821_configure(0, PIA_STANDARD_ORDERING, *pia0_wiring[int(pia0)]);
    pia6821_configure(1, PIA_STANDARD_ORDERING, *pia1_wiring[int(pia1)]);
    pia6821_configure(2, PIA_STANDARD_ORDERING, *sound_pia_wiring[int(pia2)]);
}

void williams_pias_start() {
    // A field added to the structure reaches saved states only if it is listed here too.
    start_state("williams_pias", pias, pias.input_select, pias.joust2_command);
}

}  // namespace vesk
