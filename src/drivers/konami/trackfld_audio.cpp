// The Track & Field sound board.
#include "drivers/konami/trackfld_audio.h"

#include "audio/pcm/adpcm.h"
#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "audio/sample_rom.h"
#include "audio/speech/vlm5030.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

struct {
    u8 trigger = 0;
    u32 speech_lines = 0;  // the address of the last write that drives the speech chip's pins
    u8 sn76496_latch = 0;
} sound;

// Sixteen steps of 1024 cycles.
u8 trackfld_sh_timer_r(u32) { return u8(cpu_gettotalcycles() / 1024 & 15); }

u8 hyperspt_sh_timer_r(u32) {
    return u8((cpu_gettotalcycles() / 1024 & 3) | (VLM5030_busy_r() ? 4 : 0));
}

u8 trackfld_speech_r(u32) { return VLM5030_busy_r() ? 0x10 : 0; }

// Each pin follows its address line when it changes.
void drive_speech_pins(u32 offset, int start_line, int reset_line) {
    const u32 changed = offset ^ sound.speech_lines;
    if (bit(changed, start_line)) VLM5030_start_w(bit(offset, start_line));
    if (bit(changed, reset_line)) VLM5030_reset_w(bit(offset, reset_line));
    sound.speech_lines = offset;
}

// Only the writes whose lowest three lines read 3 reach the pins.
void trackfld_sound_w(u32 offset, u8) {
    if ((offset & 7) == 3) {
        drive_speech_pins(offset, 8, 9);
    } else {
        sound.speech_lines = offset;
    }
}

void hyperspt_sound_w(u32 offset, u8) { drive_speech_pins(offset, 4, 5); }

// --- The bootleg's ADPCM voice ------------------------------------------------------------------

u8 hyprolyb_speech_r(u32) { return ADPCM_playing(0) ? 0x10 : 0; }

// A table at fe00 holds each sample's entry address, high and low byte; the entry holds the
// sample's start and end, big-endian.
void hyprolyb_ADPCM_w(u32, u8 data) {
    const SampleRom rom = SampleRom::of_region(REGION_TYPE_CPU3);
    const u32 entry = rom.byte(0xfe00u + data) << 8 | rom.byte(0xfe01u + data);
    const u32 start = rom.big_endian(entry, 2);
    const u32 end = rom.big_endian(entry + 2, 2);
    if (start < end) ADPCM_trigger(0, start, int(end - start) * 2);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
// What the Hyper Olympic bootleg keeps of the board: all but the speech chip's rows.
constexpr MapRow<u8> trackfld_board_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,         HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,       {}},
    {0x8000, 0x8000, trackfld_sh_timer_r, {}},
    {0xa000, 0xa000, {},                  SN76496_command_0_w},
    {0xc000, 0xc000, {},                  HANDLER_NOP},
    {0xe000, 0xe000, {},                  DAC_data_0_w},
    {0xe001, 0xe001, {},                  HANDLER_NOP},
};

constexpr auto trackfld_sound_map = join_maps(trackfld_board_rows, std::to_array<MapRow<u8>>({
    {0xe002, 0xe002, trackfld_speech_r,   {}},
    {0xe004, 0xe004, {},                  VLM5030_data_w},
    {0xe000, 0xefff, {},                  trackfld_sound_w},
}));

// The rest of e000-efff drives nothing here: its voice is the ADPCM.
constexpr auto hyprolyb_sound_map = join_maps(trackfld_board_rows, std::to_array<MapRow<u8>>({
    {0xe002, 0xe002, hyprolyb_speech_r,   {}},
    {0xe004, 0xe004, {},                  hyprolyb_ADPCM_w},
    {0xe000, 0xefff, {},                  HANDLER_NOP},
}));

constexpr MapRow<u8> hyperspt_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x4fff, HANDLER_RAM,         HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,       {}},
    {0x8000, 0x8000, hyperspt_sh_timer_r, {}},
    {0xa000, 0xa000, {},                  VLM5030_data_w},
    {0xc000, 0xdfff, {},                  hyperspt_sound_w},
    {0xe000, 0xe000, {},                  DAC_data_0_w},
    {0xe001, 0xe001, {},                  konami_SN76496_latch_w},
    {0xe002, 0xe002, {},                  konami_SN76496_0_w},
};

constexpr auto sbasketb_sound_map = amend_map(hyperspt_sound_map, {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
});
// clang-format on

// --- Chips --------------------------------------------------------------------------------------

constexpr DACInterface konami_dac_interface{.num = 1, .mixing_level = {80}};

// Level 100, and a gain of 0x20 steps.
constexpr SN76496Interface konami_sn76496_interface{
    .num = 1, .baseclock = {1'789'772}, .mixing_level = {0x2064}};

constexpr VLM5030Interface konami_vlm5030_interface{
    .baseclock = 3'580'000, .volume = 100, .memory_region = REGION_TYPE_SOUND1};

// Road Fighter's set has no speech ROM: the chip reads an empty region, and so is silent.
constexpr VLM5030Interface roadf_vlm5030_interface{
    .baseclock = 3'580'000, .volume = 255, .memory_region = REGION_TYPE_SOUND1};

constexpr ADPCMInterface hyprolyb_adpcm_interface{
    .num = 1, .frequency = 4000, .region = REGION_TYPE_CPU3, .mixing_level = {100}};

}  // namespace

void trackfld_sh_irqtrigger_w(u32, u8 data) {
    if (sound.trigger == 0 && data != 0) {
        cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff);
    }
    sound.trigger = data;
}

void konami_SN76496_latch_w(u32, u8 data) { sound.sn76496_latch = data; }
void konami_SN76496_0_w(u32 offset, u8) { SN76496_command_0_w(offset, sound.sn76496_latch); }

void trackfld_sound_add(MachineDescription& md, TrackfldSound form) {
    const bool basketball = form == TrackfldSound::super_basketball;
    CpuSlot* const cpu =
        mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, basketball ? 3'579'500 : 3'579'545);
    switch (form) {
    case TrackfldSound::track_field: cpu->memory(trackfld_sound_map); break;
    case TrackfldSound::hyper_olympic_bootleg: cpu->memory(hyprolyb_sound_map); break;
    case TrackfldSound::hyper_sports:
    case TrackfldSound::road_fighter: cpu->memory(hyperspt_sound_map); break;
    case TrackfldSound::super_basketball: cpu->memory(sbasketb_sound_map); break;
    }
    mdesc_add_sound(md, "dac", konami_dac_interface);
    mdesc_add_sound(md, "sn76496", konami_sn76496_interface);
    if (form == TrackfldSound::hyper_olympic_bootleg) {
        mdesc_add_sound(md, "adpcm", hyprolyb_adpcm_interface);
    } else if (form == TrackfldSound::road_fighter) {
        mdesc_add_sound(md, "vlm5030", roadf_vlm5030_interface);
    } else {
        mdesc_add_sound(md, "vlm5030", konami_vlm5030_interface);
    }
}

void trackfld_sound_start() {
    start_state("trackfld_sound", sound, sound.trigger, sound.speech_lines, sound.sn76496_latch);
}

}  // namespace vesk
