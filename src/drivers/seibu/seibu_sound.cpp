/*
 * Carries commands, replies and interrupts between a game's main CPU and the Z80 of its sound
 * board. The main CPU fills two command latches and raises an interrupt; the Z80 reads them,
 * acknowledges, and leaves its answer in two reply latches. The FM chip and the command share one
 * interrupt line, so each owns half of a vector and the halves are merged at every change. A game
 * must call seibu_sound_start once and, at reset, the init function that matches its Z80's number.
 */
#include "drivers/seibu/seibu_sound.h"

#include "cpu/z80/z80.h"

namespace vesk {
namespace {

// All bits are set, so an idle half leaves the other unchanged when the two are ANDed.
constexpr int idle_vector = 0xff;
constexpr int fm_vector = 0xd7;       // RST 10h
constexpr int command_vector = 0xdf;  // RST 18h

// What changes one half of the vector.
enum SeibuEvent : int {
    SEIBU_BOTH_IDLE,
    SEIBU_FM_RAISED,
    SEIBU_FM_DROPPED,
    SEIBU_COMMAND_RAISED,
    SEIBU_COMMAND_DROPPED,
};

// The latches and the two flags start at 0 in each run and survive the machine's resets.
struct {
    int seibu_sound_cpu = 1;
    // Each source changes its own half, so dropping one request cannot lose the other.
    int seibu_vector_fm = idle_vector;
    int seibu_vector_cmd = idle_vector;
    std::array<u8, 2> seibu_cmd_latch{};
    std::array<u8, 2> seibu_reply_latch{};
    int seibu_cmd_pending = 0;  // as the main CPU sees it
    int seibu_cmd_acked = 0;    // as the Z80 sees it
} sound;

// A loaded state may name any CPU: the board's Z80 is the second or the third.
int sound_cpu() { return sound.seibu_sound_cpu == 2 ? 2 : 1; }

void update_vector() {
    // With both raised, 0xd7 & 0xdf is 0xd7, so FM is served first; once FM drops, 0xff & 0xdf
    // leaves 0xdf and the line stays asserted for the command.
    const int vector = sound.seibu_vector_fm & sound.seibu_vector_cmd & 0xff;
    cpu_set_irq_vector(sound_cpu(), 0, vector);
    cpu_set_irq_line(sound_cpu(), 0, vector != idle_vector ? LINE_ASSERT : LINE_CLEAR);
}

void seibu_irq_combine(int event) {
    switch (event) {
    case SEIBU_BOTH_IDLE: sound.seibu_vector_fm = sound.seibu_vector_cmd = idle_vector; break;
    case SEIBU_FM_RAISED: sound.seibu_vector_fm = fm_vector; break;
    case SEIBU_FM_DROPPED: sound.seibu_vector_fm = idle_vector; break;
    case SEIBU_COMMAND_RAISED: sound.seibu_vector_cmd = command_vector; break;
    case SEIBU_COMMAND_DROPPED: sound.seibu_vector_cmd = idle_vector; break;
    default: break;
    }
    update_vector();
}

// The requests land where the scheduler next stops, never inside the writer's timeslice.
void schedule(SeibuEvent event) { timer_fire_once(0, event, seibu_irq_combine); }

// Acts at once, without the scheduler. The latches and flags are left as they were.
void reset_on(int cpu) {
    sound.seibu_sound_cpu = cpu;
    sound.seibu_vector_fm = sound.seibu_vector_cmd = idle_vector;
    cpu_set_irq_vector(cpu, 0, idle_vector);
    cpu_set_irq_line(cpu, 0, LINE_CLEAR);
}

void log_read(u32 word) {
    if (error_log_enabled()) {
        error_log_printf("%06x: seibu_main_word_r(%x)\n", activecpu_get_pc_byte(), word);
    }
}

void log_write(u32 word, u32 data) {
    if (error_log_enabled()) {
        error_log_printf("%06x: seibu_main_word_w(%x,%02x)\n", activecpu_get_pc_byte(), word, data);
    }
}

// Words 2 and 3 are the Z80's replies, and word 5 is 1 until the Z80 acknowledges. Other words
// read as 0xffff.
u16 main_word(u32 word) {
    log_read(word);
    switch (word) {
    case 2:
    case 3: return sound.seibu_reply_latch[word - 2];
    case 5: return sound.seibu_cmd_pending ? 1 : 0;
    default: log_read(word); return 0xffff;
    }
}

// Words 0 and 1 only store the command; word 4 raises the interrupt, and word 6 marks the command
// as pending.
void main_word_write(u32 word, u16 data) {
    switch (word) {
    case 0:
    case 1: sound.seibu_cmd_latch[word] = u8(data); break;
    case 4: schedule(SEIBU_COMMAND_RAISED); break;
    case 6:
        sound.seibu_cmd_acked = 0;
        sound.seibu_cmd_pending = 1;
        break;
    default: log_write(word, data); break;
    }
}

}  // namespace

void seibu_sound_start() {
    start_state("seibu_sound", sound, sound.seibu_sound_cpu, sound.seibu_vector_fm,
                sound.seibu_vector_cmd, sound.seibu_cmd_latch, sound.seibu_reply_latch,
                sound.seibu_cmd_pending, sound.seibu_cmd_acked);
}

void seibu_sound_init_cpu1() { reset_on(1); }
void seibu_sound_init_cpu2() { reset_on(2); }

void seibu_fm_irq(int state) { schedule(state ? SEIBU_FM_RAISED : SEIBU_FM_DROPPED); }

u16 seibu_main_word_r(u32 offset, u16) { return main_word(offset); }

void seibu_main_word_w(u32 offset, u16 data, u16 mem_mask) {
    log_write(offset, data);
    if (mem_mask & 0x00ff) return;  // only the low byte is wired
    main_word_write(offset, data);
}

// Byte 10 is the low half of word 5 and byte 11 its high half, which is 0.
u8 seibu_main_byte_r(u32 offset) {
    const u16 word = main_word(offset >> 1);
    return u8(offset & 1 ? word >> 8 : word);
}

void seibu_main_byte_w(u32 offset, u8 data) {
    log_write(offset >> 1, offset & 1 ? u32(data) << 8 : data);
    // Odd bytes are the unwired high halves. Byte 8 reaches word 4 and raises the command
    // interrupt; byte 9 does nothing.
    if (offset & 1) return;
    main_word_write(offset >> 1, data);
}

void seibu_ack_w(u32, u8) {
    sound.seibu_cmd_pending = 0;
    sound.seibu_cmd_acked = 1;
}

// Drops both requests immediately, unlike seibu_rst18_ack_w, which goes through the scheduler and
// leaves FM's half alone.
void seibu_irq_clear_w(u32, u8) {
    sound.seibu_vector_fm = sound.seibu_vector_cmd = idle_vector;
    update_vector();
}

void seibu_rst18_ack_w(u32, u8) { schedule(SEIBU_COMMAND_DROPPED); }

void seibu_sound_bank_w(u32, u8 data) {
    // The region follows the CPU's number: as CPU 2 the Z80 banks from REGION_TYPE_CPU3.
    bank_select(1, REGION_TYPE_CPU1 + sound_cpu(), bit(data, 0) ? 0x18000 : 0x10000);
}

u8 seibu_main_data_r(u32 offset) { return sound.seibu_cmd_latch[offset & 1]; }
u8 seibu_ack_state_r(u32) { return sound.seibu_cmd_acked ? 1 : 0; }
void seibu_reply_w(u32 offset, u8 data) { sound.seibu_reply_latch[offset & 1] = data; }

void seibu_coin_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// The Z80 takes the next free CPU number, so call this after adding the CPUs that must come before
// it.
void seibu_sound_add(MachineDescription& md, SeibuFm fm) {
    const bool opl = fm == SeibuFm::ym3812;
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, seibu_sound_clock)
        ->memory(opl ? AddressMap(seibu_sound_map_ym3812) : AddressMap(seibu_sound_map_ym2151));
    if (opl) {
        mdesc_add_sound(md, "fm", seibu_ym3812);
    } else {
        mdesc_add_sound(md, "fm", seibu_ym2151);
    }
    mdesc_add_sound(md, "oki", seibu_okim6295);
}

}  // namespace vesk
