// VEB Polytechnik's Poly-Play: a Z80 board of several games on a screen of 64 x 32 characters.
// Codes 0-127 show one-bit characters of a ROM, codes 128-255 three-bit characters of a RAM that
// the program writes. The only interrupts are a coin's, raised as the coin is read, and one of
// 40 Hz that the program starts and stops; two square-wave tones are set like the channels of a
// counter chip, by a control word and then a time constant.
#include <array>

#include "audio/mixer.h"
#include "drivers/common/characters.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 ram_characters = 128;
constexpr u32 character_ram_size = 0xc00;  // three planes of 1 KB

enum CharacterState : u8 { CLEAN, CHANGED, DECODED };

// Each of the two tone channels: whether the next byte is a time constant, the prescale of 1 or
// 16, whether it is on, and its frequency value (the playing rate of the wave, over 64).
struct Channels {
    std::array<bool, 2> expecting_constant{};
    std::array<u8, 2> prescale{1, 1};
    std::array<bool, 2> on{};
    std::array<int, 2> frequency{110, 110};
};

struct {
    std::array<u8, character_ram_size> character_ram{};
    bool timer2_active = false;
    Channels channels;
    Timer* tick_timer = nullptr;
    Timer* coin_timer = nullptr;
} board;

// Of each code; only the RAM's change. The decoded characters are no part of a state: a loaded
// one decodes them all again.
std::array<u8, 256> character_state{};

// --- Interrupts ---------------------------------------------------------------------------------

enum TimerEvent { COIN_INTERRUPT, TICK, COIN_COUNTER_OFF };

constexpr double tick_period = 0.025;

void polyplay_timer_callback(int event) {
    switch (event) {
    case COIN_INTERRUPT: cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0x4e); break;
    case TICK:
        if (board.timer2_active) {
            timer_arm(board.tick_timer, tick_period, TICK);
            cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0x4c);
        }
        break;
    default: coin_counter_update(0, false); break;
    }
}

void polyplay_start_timer2(u32, u8 data) {
    if (data == 0x03) {
        board.timer2_active = false;
    } else if (data == 0xb5) {
        board.timer2_active = true;
        timer_arm(board.tick_timer, tick_period, TICK);
    }
}

// A coin raises its interrupt as the program reads it.
u8 polyplay_input_read(u32) {
    const u8 value = u8(input_port_read(0));
    if (!bit(value, 7)) {
        cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0x50);
        coin_counter_update(0, true);
        timer_arm(board.coin_timer, 1.0, COIN_COUNTER_OFF);
    }
    return value;
}

u8 polyplay_random_read(u32) { return u8(machine_noise.below(255)); }

// --- The tones ----------------------------------------------------------------------------------

int first_voice = NO_CHANNEL;

// 16 samples high, then 16 low.
constexpr auto background_wave = [] {
    std::array<i16, 32> wave{};
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = i < 16 ? 0x4000 : -0x4000;
    return wave;
}();

// A value of 0 stops both tones.
void polyplay_play_channel(u32 n, int value) {
    if (value == 0) {
        for (const int voice : {0, 1}) mixer_stop_channel(first_voice + voice);
        return;
    }
    Channels& channels = board.channels;
    channels.frequency[n] = 153600 / value / 8;
    mixer_set_channel_volume(first_voice + int(n), channels.on[n] ? 100 : 0);
    mixer_start_sample_16(first_voice + int(n), background_wave, channels.frequency[n] * 64, true);
}

// A control word, and when its bit 2 is set, a time constant after it.
void polyplay_sound_channel(u32 offset, u8 data) {
    const u32 n = offset & 1;
    Channels& channels = board.channels;
    if (!channels.expecting_constant[n]) {
        channels.prescale[n] = bit(data, 5) ? 16 : 1;
        if (bit(data, 2)) {
            channels.on[n] = true;
            channels.expecting_constant[n] = true;
        }
        if (data == 0x41 || data == 0x65 || data == 0x45) {
            channels.on[n] = false;
            polyplay_play_channel(n, 0);
        }
    } else {
        if (data < 2) channels.on[n] = false;
        channels.expecting_constant[n] = false;
        polyplay_play_channel(n, data * channels.prescale[n]);
    }
}

// A tone plays from the moment the program sets it going: a run that loads the state while it
// sounds may not have started it yet.
void resume_tones() {
    for (const int voice : {0, 1}) mixer_resume_sample_16(first_voice + voice, background_wave);
}

bool polyplay_sh_start(const SoundSlot&) {
    const MixerInput inputs[] = {{"Polyplay #0", 25}, {"Polyplay #1", 25}};
    first_voice = mixer_alloc_named_channels(inputs);
    if (first_voice == NO_CHANNEL) return false;
    for (const int voice : {0, 1}) mixer_set_channel_volume(first_voice + voice, 0);
    ss_register_postload_func(resume_tones);
    return true;
}

void polyplay_sh_stop() {
    for (const int voice : {0, 1}) mixer_stop_channel(first_voice + voice);
    first_voice = NO_CHANNEL;
}

void polyplay_sh_update() {
    for (const int voice : {0, 1}) {
        const int frequency = std::clamp(board.channels.frequency[voice], 1, 153600 / 8);
        mixer_set_channel_frequency(first_voice + voice, frequency * 64);
    }
}

constexpr CustomSoundInterface polyplay_sound{
    .start = polyplay_sh_start, .stop = polyplay_sh_stop, .update = polyplay_sh_update};

void polyplay_machine_reset() {
    board.channels = {};
    polyplay_play_channel(0, 0);
}

// --- The picture --------------------------------------------------------------------------------

u8 polyplay_characterram_r(u32 offset) { return wrapped(board.character_ram, offset); }

void polyplay_characterram_w(u32 offset, u8 data) {
    u8& byte = wrapped(board.character_ram, offset);
    if (byte == data) return;
    byte = data;
    character_state[ram_characters + ((offset >> 3) & 0x7f)] = CHANGED;
}

void decode_all_again() {
    std::fill(character_state.begin() + ram_characters, character_state.end(), CHANGED);
}

void machine_start_polyplay() {
    start_state("polyplay", board, board.character_ram, board.timer2_active,
                board.channels.expecting_constant, board.channels.prescale, board.channels.on,
                board.channels.frequency);
    board.tick_timer = board_timer("polyplay", "tick", polyplay_timer_callback);
    board.coin_timer = board_timer("polyplay", "coin", polyplay_timer_callback);
    ss_register_postload_func(decode_all_again);
    decode_all_again();
}

constexpr Rgb polyplay_colors[] = {{0, 0, 0},     {255, 255, 255}, {0, 0, 0},   {255, 0, 0},
                                   {0, 255, 0},   {255, 255, 0},   {0, 0, 255}, {255, 0, 255},
                                   {0, 255, 255}, {255, 255, 255}};

void polyplay_palette_init(std::span<u8>, std::span<u16>, std::span<const u8>) {
    for (u32 pen = 0; pen < std::size(polyplay_colors); ++pen) {
        palette_set_color(pen, polyplay_colors[pen]);
    }
}

constexpr GraphicsLayout rom_character_layout{.width = 8,
                                              .height = 8,
                                              .total = 128,
                                              .planes = 1,
                                              .plane_offset = {0},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

constexpr GraphicsLayout ram_character_layout{.width = 8,
                                              .height = 8,
                                              .total = ram_characters,
                                              .planes = 3,
                                              .plane_offset = {0, 0x2000, 0x4000},
                                              .x_offset = steps(0, 8),
                                              .y_offset = steps(0, 8, 8),
                                              .element_increment = 64};

// The RAM's set is first decoded from where the RAM lies in the map, then from the RAM.
constexpr GraphicsDecodeEntry polyplay_graphics[] = {
    {REGION_TYPE_CPU1, 0xe800, &rom_character_layout, 0, 1},
    {REGION_TYPE_CPU1, 0xec00, &ram_character_layout, 2, 1},
};

// A character of the RAM is decoded again only when a cell shows it, and each cell that shows a
// changed character is drawn again.
void polyplay_video_update(Bitmap* bitmap, const Rectangle* clip) {
    GraphicsElement* const ram_set = Machine->gfx[1];
    const bool all = vh_attribute_changed();
    for (u32 cell = u32(videoram_dirty.size()); cell-- > 0;) {
        const u8 code = videoram[cell];
        if (!std::exchange(videoram_dirty[cell], 0) && !all && character_state[code] == CLEAN) {
            continue;
        }
        const bool from_ram = code >= ram_characters;
        if (from_ram && character_state[code] == CHANGED) {
            gfx_decode_element(ram_set, code - ram_characters, board.character_ram,
                               ram_character_layout);
            character_state[code] = DECODED;
        }
        drawgfx(generic_bitmap, Machine->gfx[from_ram ? 1 : 0], code % ram_characters, 0, false,
                false, int(8 * (cell % 64)), int(8 * (cell / 64)), &Machine->visible_area,
                DRAW_OPAQUE);
    }
    copy_generic_bitmap(bitmap, clip);
    for (u8& state : character_state) {
        if (state == DECODED) state = CLEAN;
    }
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> polyplay_map[] = {
    {0x0000, 0x0bff, HANDLER_ROM,             HANDLER_ROM},
    {0x0c00, 0x0fff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x8fff, HANDLER_ROM,             HANDLER_ROM},
    {0xe800, 0xebff, HANDLER_ROM,             HANDLER_ROM},
    {0xec00, 0xf7ff, polyplay_characterram_r, polyplay_characterram_w},
    {0xf800, 0xffff, HANDLER_RAM,             {generic_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> polyplay_io[] = {
    {0x80, 0x81, {},                   polyplay_sound_channel},
    {0x82, 0x82, {},                   polyplay_start_timer2},
    {0x83, 0x83, polyplay_random_read, {}},
    {0x84, 0x84, polyplay_input_read,  {}},
};
// clang-format on

void construct_polyplay(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 2'457'600)->memory(polyplay_map).ports(polyplay_io);
    md.machine_start_fn = machine_start_polyplay;
    md.machine_reset_fn = polyplay_machine_reset;

    mdesc_set_timing(md, 50, 0);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 512, 256, {0, 511, 0, 255});
    md.gfx_decode_list = polyplay_graphics;
    mdesc_set_palette(md, 10, 0, polyplay_palette_init);
    mdesc_set_video(md, video_start_generic, polyplay_video_update);

    mdesc_add_sound(md, "", polyplay_sound);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// clang-format off
constexpr auto polyplay_ports = join(
    port(buttons(1, {0x01}),
         joystick_4way(1, {.up = 0x08, .down = 0x10, .left = 0x04, .right = 0x02}),
         active_low(0x20, IPT_UNUSED),
         with_key(input_bit(Active::low, 0x40, IPT_SERVICE_SWITCH, "Bookkeeping Info"), KEY_F2),
         active_low(0x80, IPT_COIN1 | ipf_impulse(10))));
// clang-format on

// The program, then the character ROM.
constexpr auto polyplay_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                    rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x0000, 0x0c00),
                                    rom_continue(0x1000, 0x8000), rom_continue(0xe800, 0x0400));

constexpr GameRecord games[] = {
    {"polyplay", "", "1985", "Poly-Play", "VEB Polytechnik Karl-Marx-Stadt", construct_polyplay,
     polyplay_ports, polyplay_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable polyplay_games{games};

}  // namespace vesk
