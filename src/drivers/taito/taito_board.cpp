#include "drivers/taito/taito_board.h"

#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

constexpr int main_cpu = 0;
constexpr u32 first_bank = 0x10000;
constexpr u32 bank_length = 0x4000;

struct {
    Timer* second_interrupt = nullptr;
} board;

void second_interrupt(int line) { cpu_set_irq_line(main_cpu, line, LINE_HOLD); }

}  // namespace

void taito_board_start() {
    tc0140syt_start();
    taito_io_start();
    board = {};
    board.second_interrupt = board_timer("taito_board", "second interrupt", second_interrupt);
}

void taito_two_interrupts(int first, int second, double cycles) {
    generate_interrupt(first, LINE_HOLD);
    timer_arm(board.second_interrupt, cycles / cpu_cycles_per_second(main_cpu), second);
}

void taito_sound_bank_select(int bank, u32 number) {
    const u32 length = region_length(REGION_TYPE_CPU2);
    const u32 banks = length > first_bank ? std::max(1u, (length - first_bank) / bank_length) : 1;
    bank_select(bank, REGION_TYPE_CPU2, first_bank + number % banks * bank_length);
}

void taito_sound_irq(int state) {
    cpu_set_irq_line(tc0140syt_sound_cpu, 0, line_state(state != 0));
}

void rastan_adpcm_start_w(u32, u8 data) {
    const std::span<const u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const u32 start = u32(data) * 256;
    if (start >= samples.size()) return;
    u32 end = start;
    while (end + 4 <= samples.size() && !(samples[end] == 0x08 && samples[end + 1] == 0x08 &&
                                          samples[end + 2] == 0x08 && samples[end + 3] == 0x08)) {
        end += 4;
    }
    ADPCM_trigger(0, start, int(2 * (end - start)));
}

}  // namespace vesk
