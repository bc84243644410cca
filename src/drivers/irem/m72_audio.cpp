#include "drivers/irem/m72_audio.h"

#include "audio/pcm/dac.h"
#include "drivers/driver.h"

namespace vesk {

namespace {

constexpr int sound_cpu = 1;

enum VectorRequest : int {
    M72_VECTOR_INIT,
    M72_YM2151_ASSERT,
    M72_YM2151_CLEAR,
    M72_COMMAND_ASSERT,
    M72_COMMAND_CLEAR,
};

struct {
    int irq_vector = 0;  // 0 until the first reset sets it
    u32 sample_address = 0;
} sound;

void m72_irq_vector_update(int request) {
    switch (request) {
    case M72_VECTOR_INIT: sound.irq_vector = 0xff; break;
    case M72_YM2151_ASSERT: sound.irq_vector &= 0xef; break;
    case M72_YM2151_CLEAR: sound.irq_vector |= 0x10; break;
    case M72_COMMAND_ASSERT: sound.irq_vector &= 0xdf; break;
    case M72_COMMAND_CLEAR: sound.irq_vector |= 0x20; break;
    default: break;
    }
    if (sound.irq_vector == 0) error_log_printf("You didn't call m72_init_sound()\n");
    cpu_set_irq_vector(sound_cpu, 0, sound.irq_vector);
    cpu_set_irq_line(sound_cpu, 0, sound.irq_vector != 0xff ? LINE_ASSERT : LINE_CLEAR);
}

// Every change goes through the scheduler, so that the sound CPU sees the latch and the vector
// change together and never in the middle of the writer's instruction.
void request(VectorRequest r) { timer_fire_once(0, r, m72_irq_vector_update); }

// The register counts units of 1 << Shift bytes, 16 bits of them.
template <int Shift>
void set_address_byte(u32 offset, u8 data) {
    u32 units = sound.sample_address >> Shift;
    units = offset == 1 ? (units & 0x00ff) | data << 8 : (units & 0xff00) | data;
    sound.sample_address = (units & 0xffff) << Shift;
}

}  // namespace

void m72_audio_start() { start_state("m72_audio", sound, sound.irq_vector, sound.sample_address); }

void m72_init_sound() {
    sound.irq_vector = 0xff;
    cpu_set_irq_vector(sound_cpu, 0, 0xff);
    cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
}

void m72_ym2151_irq_handler(int irq) { request(irq ? M72_YM2151_ASSERT : M72_YM2151_CLEAR); }

void m72_sound_command_w(u32 offset, u8 data) {
    if (offset != 0) return;
    sound_latch_w(0, data);
    request(M72_COMMAND_ASSERT);
}

void m72_sound_irq_ack_w(u32, u8) { request(M72_COMMAND_CLEAR); }

void m72_set_sample_address(u32 address) { sound.sample_address = address; }

void m72_sample_addr_w(u32 offset, u8 data) { set_address_byte<0>(offset, data); }
void m72_sample_addr_shift2_w(u32 offset, u8 data) { set_address_byte<2>(offset, data); }
void m72_sample_addr_shift5_w(u32 offset, u8 data) { set_address_byte<5>(offset, data); }

// The address registers reach past a small sample ROM (to 0x1fffe0), and a loaded state can hold
// anything: the read wraps round the region as its address lines would.
u8 m72_sample_r(u32) {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    return samples.empty() ? 0 : wrapped(samples, sound.sample_address);
}

void m72_sample_w(u32, u8 data) {
    DAC_signed_level_w(0, data);
    const u32 length = region_length(REGION_TYPE_SOUND1);
    sound.sample_address = length ? (sound.sample_address + 1) % length : 0;
}

}  // namespace vesk
