// The plumbing of the Namco three-Z80 board, and what every game's custom I/O chip does alike.
#include "drivers/namco/galaga_board.h"

namespace vesk {

// Holds the interrupt enables, indexed by CPU number. Memory handlers write them and the vblank
// callbacks further down test them.
GalagaBoard galaga_board;

namespace {

constexpr double nmi_period = 50e-6;

// The timer passes on the CPU number that customio_command gave it when arming.
void customio_nmi(int cpu) { cpu_set_irq_line(cpu, NMI_LINE, LINE_PULSE); }

}  // namespace

// --- The custom I/O chip ----------------------------------------------------------------------

void customio_start(CustomIoChip& chip, std::string_view module, int cpu) {
    // The CPU number is set here on every start, so it is not among the saved fields. The module
    // name keeps the saved state of several chips apart.
    chip.cpu = cpu;
    state_save_add(module, 0, "command", chip.command);
    state_save_add(module, 0, "data", chip.data);
    state_save_add(module, 0, "switch_mode", chip.switch_mode);
    state_save_add(module, 0, "credits", chip.credits);
    state_save_add(module, 0, "coins", chip.coins);
    state_save_add(module, 0, "coins_per_credit", chip.coins_per_credit);
    state_save_add(module, 0, "credits_per_coin", chip.credits_per_coin);
    chip.nmi_timer = board_timer(module, "nmi", customio_nmi);
}

void customio_reset(CustomIoChip& chip) { timer_arm(chip.nmi_timer, TIMER_NEVER); }

// Any command but idle starts a train of NMIs, the first after 50 microseconds and then one every
// 50, until idle is written. A new command during the train starts the wait afresh.
void customio_command(CustomIoChip& chip, u8 command) {
    chip.command = command;
    if (command == CUSTOMIO_IDLE) {
        timer_arm(chip.nmi_timer, TIMER_NEVER);
    } else {
        timer_arm(chip.nmi_timer, nmi_period, chip.cpu, nmi_period);
    }
}

// The offset is wrapped into the array, so a caller may pass any address offset.
u8& customio_data(CustomIoChip& chip, u32 offset) { return wrapped(chip.data, offset); }

void customio_set_coinage(CustomIoChip& chip, u32 slot, u8 coins, u8 credits) {
    wrapped(chip.coins_per_credit, slot) = coins;
    wrapped(chip.credits_per_coin, slot) = credits;
}

// Does the work of one poll: takes in coins, then start buttons, and returns what is left in BCD.
// It counts on every call while a switch is low and does not look for edges.
u8 customio_credits(CustomIoChip& chip, const CreditRules& rules) {
    constexpr u8 most = 99;
    const u8 in = u8(input_port_read(COINS));
    // A coinage of zero coins means free play: the credits are set afresh on each call, so a start
    // button cannot use them up for good.
    if (!rules.no_coinage && chip.coins_per_credit[0] < 1) {
        chip.credits = rules.free_play;
    } else {
        for (u32 slot = 0; slot < 3; ++slot) {
            const u8 coin = rules.coin_bits[slot];
            // Skips a slot with no switch, a switch that is off (high), and any coin once 99
            // credits are reached.
            if (coin == 0 || (in & coin) != 0 || chip.credits >= most) continue;
            if (rules.no_coinage) {
                ++chip.credits;
                continue;
            }
            const u32 counted = rules.one_slot ? 0 : slot;
            // At two coins for one credit, the first coin leaves the count at 1; the second brings
            // it to 2, adds the credit and clears the count.
            if (++chip.coins[counted] >= chip.coins_per_credit[counted]) {
                // The program's coinage is any byte: the count stays a credit count.
                chip.credits =
                    u8(std::min<u32>(chip.credits + chip.credits_per_coin[counted], 255));
                chip.coins[counted] = 0;
            }
        }
    }
    // One player costs one credit and two players cost two, so start 2 does nothing with a single
    // credit left.
    if ((in & rules.start1) == 0 && chip.credits > 0) chip.credits -= 1;
    if ((in & rules.start2) == 0 && chip.credits > 1) chip.credits -= 2;
    // 12 credits are returned as 0x12.
    return to_bcd(chip.credits);
}

// Codes run clockwise from 0 for up to 7 for up and left, with 8 for a centred stick. Bits are
// active low: 0xfc, up and right, gives 1. Of opposite directions, up and right win.
u8 direction_8way(u8 port) {
    const bool up = !bit(port, 0), right = !bit(port, 1), down = !bit(port, 2),
               left = !bit(port, 3);
    if (up) return right ? 1 : left ? 7 : 0;
    if (down) return right ? 3 : left ? 5 : 4;
    if (right) return 2;
    if (left) return 6;
    return 8;
}

// Gives the even codes of direction_8way. On a diagonal the lowest bit wins, so up and right
// together give 0.
u8 direction_4way(u8 port) {
    for (u8 direction = 0; direction < 4; ++direction) {
        if (!bit(port, direction)) return u8(direction * 2);
    }
    return 8;
}

void log_customio_write(int chip, u32 offset, u8 data) {
    if (!error_log_enabled()) return;
    if (chip == 0) {
        error_log_printf("%04x: custom IO offset %02x data %02x\n",
                         activecpu_get_reg(REG_PREVIOUSPC), offset, data);
    } else {
        error_log_printf("%04x: custom IO %d offset %02x data %02x\n",
                         activecpu_get_reg(REG_PREVIOUSPC), chip, offset, data);
    }
}

void log_customio_command(int chip, u8 command) {
    if (!error_log_enabled()) return;
    if (chip == 0) {
        error_log_printf("%04x: custom IO command %02x\n", activecpu_get_reg(REG_PREVIOUSPC),
                         command);
    } else {
        error_log_printf("%04x: custom IO %d command %02x\n", activecpu_get_reg(REG_PREVIOUSPC),
                         chip, command);
    }
}

// --- Interrupts and resets ----------------------------------------------------------------------

void galaga_interrupt_enable_1_w(u32, u8 data) { galaga_board.irq_enabled[0] = bit(data, 0); }
void galaga_interrupt_enable_2_w(u32, u8 data) { galaga_board.irq_enabled[1] = bit(data, 0); }
// The sense is reversed for the sound CPU: writing 0 enables its interrupt.
void galaga_interrupt_enable_3_w(u32, u8 data) { galaga_board.irq_enabled[2] = !bit(data, 0); }

// The line is held until the CPU accepts the interrupt, whereas the sound CPU below gets a pulsed
// NMI.
void galaga_interrupt_1() {
    if (galaga_board.irq_enabled[0]) cpu_set_irq_line(0, 0, LINE_HOLD);
}

void galaga_interrupt_2() {
    if (galaga_board.irq_enabled[1]) cpu_set_irq_line(1, 0, LINE_HOLD);
}

void galaga_interrupt_3() {
    if (galaga_board.irq_enabled[2]) cpu_set_irq_line(2, NMI_LINE, LINE_PULSE);
}

// Each address returns one switch from each bank: bank A in bit 0, bank B in bit 1. At offset 3,
// with A = 0x08 and B = 0x00, the result is 1.
u8 galaga_dsw_r(u32 offset) {
    const u32 n = offset & 7;
    return u8(bit(input_port_read(DIP_A), n) | bit(input_port_read(DIP_B), n) << 1);
}

void galaga_class_start() { start_state("galaga_board", galaga_board, galaga_board.irq_enabled); }

// Resets by writing 0 through the same handler that the program uses for its halt latch.
void galaga_class_reset() { galaga_class_halt_w<HaltRule::bit0>(0, 0); }

void construct_galaga_class(MachineDescription& md, int clock, const AddressMap& main,
                            const AddressMap& sub, const AddressMap& sound,
                            const NamcoInterface& voices) {
    // The order of the three calls fixes the CPU numbers 0, 1 and 2 that the interrupt functions
    // and irq_enabled rely on. The sound CPU's callback runs twice a frame.
    mdesc_add_cpu(md, "main", CPU_Z80, clock)->memory(main).vblank_irq(galaga_interrupt_1);
    mdesc_add_cpu(md, "sub", CPU_Z80, clock)->memory(sub).vblank_irq(galaga_interrupt_2);
    mdesc_add_cpu(md, "sound", CPU_Z80, clock)->memory(sound).vblank_irq(galaga_interrupt_3, 2);
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60.606060f, 0);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    mdesc_add_sound(md, "", voices);
}

}  // namespace vesk
