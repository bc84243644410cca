/*
 * Carries commands and status between the main CPU and the sound CPU, and merges two interrupt
 * sources into one line. The command latch, its acknowledge and the YM2151 handler each post a
 * request through the scheduler to m92_sound_irq_update, which alters the pending bits and then
 * derives the vector and the line from them. The status word goes the other way, stored and read a
 * byte at a time.
 */
#include "drivers/irem/m92_audio.h"

#include "drivers/driver.h"

namespace vesk {

MappedRam<u8> m92_sound_ram;

namespace {

struct {
    u8 irq_state = 0;  // bit 0 a command waits, bit 1 the YM2151 interrupts
    u16 status = 0;
} sound;

enum SoundRequest : int { CLEAR, YM_ASSERT, YM_CLEAR, COMMAND_ASSERT, COMMAND_CLEAR };

// The YM2151's request takes vector 24 before the command's 25.
void m92_sound_irq_update(int request) {
    switch (request) {
    case CLEAR: sound.irq_state = 0; break;
    case YM_ASSERT: sound.irq_state |= 2; break;
    case YM_CLEAR: sound.irq_state &= ~2; break;
    case COMMAND_ASSERT: sound.irq_state |= 1; break;
    case COMMAND_CLEAR: sound.irq_state &= ~1; break;
    default: break;
    }
    // The vector is chosen anew after a request: with both pending (irq_state 3) the CPU gets 24,
    // and YM_CLEAR then leaves 1, which changes the vector to 25 while the line stays asserted.
    if (sound.irq_state & 2) {
        cpu_set_irq_vector(1, 0, 24);
    } else if (sound.irq_state & 1) {
        cpu_set_irq_vector(1, 0, 25);
    }
    cpu_set_irq_line(1, 0, sound.irq_state ? LINE_ASSERT : LINE_CLEAR);
}

// Through the scheduler, so that the latch and the interrupt land together.
void request(SoundRequest r) { timer_fire_once(0, r, m92_sound_irq_update); }

}  // namespace

const YM2151Interface m92_ym2151{
    .num = 1,
    .baseclock = 3'579'545,
    .mixing_level = {stereo_levels(40, 40)},
    .irq_handler = {m92_ym2151_irq_handler},
};

const GA20Interface m92_ga20{
    .clock = 3'579'545,
    .region = REGION_TYPE_SOUND1,
    .mixing_level = {mixer_level(100, MIXER_PAN_LEFT), mixer_level(100, MIXER_PAN_RIGHT)}};

void m92_audio_start() { start_state("m92_audio", sound, sound.irq_state, sound.status); }

void m92_set_sound_status(u16 status) {
    sound.status = status;
    sound.irq_state = 0;
    cpu_set_irq_line(1, 0, LINE_CLEAR);
}

void m92_ym2151_irq_handler(int irq) { request(irq ? YM_ASSERT : YM_CLEAR); }

void m92_soundlatch_w(u32 offset, u8 data) {
    if (offset != 0) return;
    request(COMMAND_ASSERT);
    sound_latch_w(0, data);
}

u8 m92_sound_status_r(u32 offset) { return offset == 0 ? u8(sound.status) : u8(sound.status >> 8); }

u8 m92_soundlatch_r(u32 offset) { return offset == 0 ? sound_latch_r(0) : 0xff; }

void m92_sound_irq_ack_w(u32 offset, u8) {
    if (offset == 0) request(COMMAND_CLEAR);
}

void m92_store_sound_status(u32 offset, u8 data) {
    // With the status at 0x1234, storing 0xab at offset 1 gives 0xab34 and at offset 0 gives
    // 0x12ab.
    sound.status = offset == 1 ? u16((sound.status & 0x00ff) | data << 8)
                               : u16((sound.status & 0xff00) | data);
}

}  // namespace vesk
