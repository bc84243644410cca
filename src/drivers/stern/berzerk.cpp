// Stern's Berzerk and Frenzy board: one Z80 drawing a 256 x 256 bitmap of one bit a pixel, with a
// colour byte for each cell of 8 x 4 pixels that gives the lit pixels of its two halves one of 16
// colours. The program may write through an ALU that shifts a byte against the one before it,
// mirrors it, combines it with the screen by any of 16 logic functions and flags a collision
// with a lit pixel. The speech and the noises are recordings; Berzerk keeps its high scores in
// 512 bytes of battery-backed RAM.
#include <algorithm>

#include "audio/pcm/samples.h"
#include "audio/sample_set.h"
#include "core/nvram.h"
#include "drivers/driver.h"
#include "video/bitmap.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 2'500'000;

// --- The board's state --------------------------------------------------------------------------

struct {
    u8 alu_control = 0;  // bits 0-2 shift, bit 3 mirror, bits 4-7 logic function
    u8 alu_last = 0;     // the byte written before, which the shift draws from
    // Holds the first overlap that was not zero; later writes leave it alone until a write to the
    // control port clears it.
    u8 collision = 0;    // the lit pixels that the ALU's writes have landed on
    bool irq_enabled = false;
    bool nmi_enabled = false;
    // Counts the calls of berzerk_vblank_irq and wraps from 7 to 0, so it keeps step with the
    // frame only while the machine asks for exactly eight calls.
    u8 interrupt_count = 0;  // 0-7, eight a frame
    u8 status = 0;           // bit 0 of the collision port

    u8 noise_command = 0;  // the last of 0x3d-0x47
    u8 speech = 0;         // the last phrase started
    bool voice_idle = false;
    u8 voice_volume = 100;
    // Read only when a phrase starts, so a new rate takes effect with the next phrase and not in
    // the middle of one.
    int voice_frequency = 22'320;
    u8 death_sound = 0;  // 0 none, 2 the second part due, 3 it plays
    // The byte awaited at offset 5, 25 or 50, or -1 when none is due. It is an int because no
    // written byte can equal -1.
    int handshake = -1;
} board;

// Kept out of the board's state because it depends on the recordings found at sound start, not on
// anything the program does.
bool samples_missing = true;
// Reads at 0x6000-0x7fff come from here and not from the screen, so a later direct write to video
// RAM does not show in this window.
MappedRam<u8> alu_window;  // the last result of each address

void berzerk_start() {
    start_state("berzerk", board, board.alu_control, board.alu_last, board.collision,
                board.irq_enabled, board.nmi_enabled, board.interrupt_count, board.status,
                board.noise_command, board.speech, board.voice_idle, board.voice_volume,
                board.voice_frequency, board.death_sound, board.handshake);
}

// --- Video --------------------------------------------------------------------------------------

constexpr u8 palette_colors[16][3] = {
    {0x00, 0x00, 0x00}, {0xff, 0x00, 0x00}, {0x00, 0xff, 0x00}, {0xff, 0xff, 0x00},
    {0x00, 0x00, 0xff}, {0xff, 0x00, 0xff}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0xff},
    {0x40, 0x40, 0x40}, {0xff, 0x40, 0x40}, {0x40, 0xff, 0x40}, {0xff, 0xff, 0x40},
    {0x40, 0x40, 0xff}, {0xff, 0x40, 0xff}, {0x40, 0xff, 0xff}, {0xff, 0xff, 0xff},
};

// The bound tests the last byte of each triple, so a palette too short for all 16 colours is
// filled with whole entries and never written past its end.
void berzerk_palette(std::span<u8> palette, std::span<u16>, std::span<const u8>) {
    for (size_t i = 0; i < std::size(palette_colors) && 3 * i + 2 < palette.size(); ++i) {
        std::ranges::copy(palette_colors[i], palette.begin() + std::ptrdiff_t(3 * i));
    }
}

// The lines above 32 are never shown, and not drawn.
constexpr u32 first_shown_byte = 0x400;

u8 cell_color(u32 offset) { return colorram[((offset & 0xff80) >> 2) | (offset & 0x1f)]; }

// Bit 7 is the leftmost pixel. The colour's high half serves the left four pixels and its low half
// the right four: data 0x81 with colour 0x12 gives pen 1 at the left edge, pen 2 at the right edge
// and pen 0 between.
void draw_byte(u32 offset) {
    const u8 data = videoram[offset], color = cell_color(offset);
    const int x = int(offset & 0x1f) * 8, y = int(offset >> 5);
    for (int i = 0; i < 8; ++i) {
        const u8 lit_color = i < 4 ? color >> 4 : color & 0x0f;
        const u8 pen = bit(data, 7 - i) ? lit_color : 0;
        generic_bitmap->put_pixel(x + i, y, Machine->pens[pen]);
    }
}

void berzerk_vram_w(u32 offset, u8 data) {
    // The byte is stored even for the hidden lines, since the program and the ALU may still read
    // it back.
    videoram[offset] = data;
    if (offset >= first_shown_byte) draw_byte(offset);
}

// A new colour byte redraws the lit bytes of its four lines.
void berzerk_cram_w(u32 offset, u8 data) {
    colorram[offset] = data;
    const u32 top = (offset >> 3) & 0xfc;
    for (u32 y = top; y < top + 4; ++y) {
        const u32 byte = (y << 5) | (offset & 0x1f);
        if (y > 31 && videoram[byte] != 0) draw_byte(byte);
    }
}

void berzerk_update(Bitmap* bitmap, const Rectangle*) {
    // Writes draw into generic_bitmap as they happen, so a frame normally needs only the copy. The
    // full redraw from video and colour RAM is for a reported change that leaves the kept pixels
    // out of date.
    if (vh_attribute_changed()) {
        for (u32 offset = first_shown_byte; offset < videoram_size; ++offset) draw_byte(offset);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- The ALU ------------------------------------------------------------------------------------

void berzerk_alu_ctrl_w(u32, u8 data) {
    // A control write begins a new run of ALU writes: the first byte then shifts in zeros, not the
    // tail of the last shape, and the collision flag starts clear. The flag has to be read before
    // the next control write.
    board.alu_control = data;
    board.alu_last = 0;
    board.collision = 0;
}

// Bit 0 changes places with bit 7, bit 1 with bit 6 and so on: 0x13 becomes 0xc8.
u8 mirrored(u8 byte) {
    u8 result = 0;
    for (int i = 0; i < 8; ++i) result |= u8(bit(byte, i) << (7 - i));
    return result;
}

// Here s is the shifted byte and v the byte on the screen. With s = 0xf0 and v = 0x3c, function 1
// gives 0xfc, 4 gives 0x30 and 9 gives 0xcc. The complements are worked out as int, and the u8
// return type cuts off their high bits.
u8 alu_function(u8 function, u8 s, u8 v) {
    switch (function) {
    case 0x0: return s;
    case 0x1: return s | v;
    case 0x2: return ~v | s;
    case 0x3: return 0xff;
    case 0x4: return s & v;
    case 0x5: return v;
    case 0x6: return ~s ^ v;
    case 0x7: return ~s | v;
    case 0x8: return s & ~v;
    case 0x9: return s ^ v;
    case 0xa: return ~v;
    case 0xb: return ~(s & v);
    case 0xc: return 0;
    case 0xd: return ~s & v;
    case 0xe: return ~(s | v);
    // Only 0xf gets here, because the caller passes the high four bits of a byte.
    default: return ~s;
    }
}

void berzerk_alu_w(u32 offset, u8 data) {
    // The low bits of the previous byte enter at the top: after 0x01, writing 0x80 with a shift of
    // 1 gives 0x0180 >> 1, cut to 0xc0. With a shift of 0 the previous byte has no effect.
    u8 shifted = u8(((board.alu_last << 8) | data) >> (board.alu_control & 7));
    // Keeps the raw byte, before shift and mirror, and only after the line above has used the old
    // one; the next write needs the bits that were shifted out here.
    board.alu_last = data;
    if (bit(board.alu_control, 3)) shifted = mirrored(shifted);
    const u8 screen = videoram[offset];
    // Compares with the screen as it was before this write, and whatever the logic function is, so
    // even a function that leaves the screen unchanged can flag a collision.
    if (board.collision == 0) board.collision = screen & shifted;
    const u8 result = alu_function(board.alu_control >> 4, shifted, screen);
    alu_window[offset] = result;
    // Goes through the plain video write so that the result is both stored and drawn.
    berzerk_vram_w(offset, result);
}

// Bit 7 reports any overlap and bit 0 the interrupt phase. Reading clears neither.
u8 berzerk_collision_r(u32) { return board.status | (board.collision ? 0x80 : 0); }

// --- Interrupts and lamps -----------------------------------------------------------------------

// Eight calls a frame: six NMIs, and an IRQ on the fourth and the eighth. The status bit is set
// from the fourth call to the fifth and from the seventh to the eighth.
void berzerk_vblank_irq() {
    const u8 k = board.interrupt_count;
    // Advances even while both interrupts are disabled, so the status bit keeps its rhythm and a
    // later enable joins in at the right phase.
    board.interrupt_count = (k + 1) & 7;
    if (k == 3 || k == 7) {
        board.status = k == 3;
        // The line is held until the CPU accepts the interrupt, while the NMI below is a single
        // pulse; a disabled interrupt is dropped and not kept for later.
        if (board.irq_enabled) cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 0xfc);
    } else {
        board.status = k == 6;
        if (board.nmi_enabled) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

void berzerk_irq_on_w(u32, u8 data) { board.irq_enabled = data != 0; }
// The access itself is the switch and the data is ignored, unlike the IRQ's port, where the value
// decides.
void berzerk_nmi_on_w(u32, u8) { board.nmi_enabled = true; }
void berzerk_nmi_off_w(u32, u8) { board.nmi_enabled = false; }

// A read of the port switches the NMI as a write does; the 0 returned carries no information.
u8 berzerk_nmi_on_r(u32) {
    board.nmi_enabled = true;
    return 0;
}

u8 berzerk_nmi_off_r(u32) {
    board.nmi_enabled = false;
    return 0;
}

// The lamp has no data bit: reading one port lights it and reading the port next to it puts it
// out.
u8 berzerk_lamp_on_r(u32) {
    board_led_set(0, true);
    return 0;
}

u8 berzerk_lamp_off_r(u32) {
    board_led_set(0, false);
    return 0;
}

void berzerk_reset() {
    // The socket of the last ROM is empty.
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // The loaded ROMs end at 0x37ff but the map reads ROM up to 0x3fff, so the gap is given a
    // fixed value.
    std::fill(rom.begin() + 0x3800, rom.begin() + 0x4000, 0xff);
    // Only the interrupt state goes back to its start; the ALU's registers and the sound state
    // keep their values across a reset.
    board.irq_enabled = board.nmi_enabled = false;
    board.status = 0;
    board.interrupt_count = 0;
}

// --- Sound --------------------------------------------------------------------------------------

enum Channel { death_first = 2, noise_45 = 1, noise_47 = 3, voice = 5, death_second = 6 };

constexpr u8 death_command = 0x46;
constexpr u8 other_handshake_command = 0x45;
// Starts no recording in start_noise. Storing it after a handshake makes a repeat of the same
// command count as a change, which lets the death sound's second part start.
constexpr u8 idle_command = 0x40;

// Sample rates in Hz, picked by the low three bits of a control byte on the voice port.
constexpr int voice_frequencies[8] = {17'640, 19'404, 20'947, 22'050,
                                      26'019, 27'783, 31'250, 34'700};

// The death sound's two parts are chained by a handshake on the ports on either side of the
// voice's.
void handshake(u32 offset, u8 data) {
    // For the death sound, 0xac at offset 3 makes 25 the awaited answer; 25 at offset 5 then sets
    // death_sound to 2 and the command to idle. The next 0x46 differs from idle, so start_noise
    // plays the second part. Command 0x45 uses 0x32 and 50, and ends in idle alone.
    const int expected = board.noise_command == death_command ? 0xac : 0x32;
    const int answer = board.noise_command == death_command ? 25 : 50;
    if (offset == 3) {
        if (data == expected) board.handshake = answer;
        return;
    }
    if (data == board.handshake) {
        if (board.noise_command == death_command) board.death_sound = 2;
        board.noise_command = idle_command;
    }
    // Each write to offset 5 ends the exchange, right or wrong, so another try must begin again at
    // offset 3.
    board.handshake = -1;
}

void start_noise(u8 command) {
    // State 0 plays the first part and state 2 the second; in state 3 the command starts nothing,
    // so the second part is not cut short. Commands with no branch here are silent.
    if (command == death_command) {
        error_log_printf("Trying death sound\n");
        if (board.death_sound == 0) {
            sample_start(death_first, 31, false);
        } else if (board.death_sound == 2) {
            sample_start(death_second, 34, false);
            board.death_sound = 3;
        }
    } else if (command == other_handshake_command) {
        sample_start(noise_45, 30, false);
    } else if (command == 0x47) {
        sample_start(noise_47, 32, false);
    }
}

// The speech recordings follow one another, but phrase 27 is already the end of phrase 24.
void start_speech(u8 phrase) {
    // While the second death part is due or playing, phrases are dropped, not queued, and
    // board.speech does not change.
    if (board.death_sound >= 2) return;
    if (board.speech == 24 && phrase == 27) {
        // The phrase is recorded though nothing starts, so 24, 27, 27 skips the first 27 and plays
        // the second.
        board.speech = phrase;
        return;
    }
    sample_start(voice, phrase, false);
    sample_set_freq(voice, board.voice_frequency);
    board.speech = phrase;
}

void berzerk_sound_w(u32 offset, u8 data) {
    // Offsets count from port 0x40, so offset 3 is port 0x43 and offset 6 is port 0x46.
    if (offset <= 2) return;
    if (offset == 3 || offset == 5) {
        if (board.noise_command == death_command ||
            board.noise_command == other_handshake_command) {
            handshake(offset, data);
        }
        return;
    }
    if (offset == 4) {
        // Bit 6 tells a control byte from a phrase number: 0x43 picks entry 3, 22,050 Hz, and
        // starts nothing.
        if (bit(data, 6)) {
            board.voice_volume = bits(data, 3, 3) ? 0xff : 0;
            board.voice_frequency = voice_frequencies[data & 7];
            return;
        }
        // Cleared at once, since the next sound update may come after the program has already
        // polled for the end of the phrase. Without recordings that update sets it again, so the
        // program does not wait forever.
        board.voice_idle = false;
    }
    // Any other byte on the noise port keeps the current command and so starts nothing.
    const bool noise = offset == 6 && data >= 0x3d && data <= 0x47;
    const u8 command = noise ? data : board.noise_command;
    if (samples_missing) return;
    if (offset == 6) {
        // Only a change starts a noise; a program that repeats a command does not restart its
        // recording.
        if (command != board.noise_command) start_noise(command);
        board.noise_command = command;
    } else {
        start_speech(data);
    }
}

u8 berzerk_speech_status_r(u32) { return board.voice_idle ? 0x40 : 0; }

bool berzerk_sound_start(const SoundSlot&) {
    const GameSamples* const samples = Machine->loaded_samples;
    samples_missing = true;
    // Only the first five numbers are tried, and one hit is enough. With no set loaded the loop
    // does not run and the sound writes stay silent, but the machine still starts.
    for (int i = 0; i < 5 && samples; ++i) {
        if (samples->find(i)) samples_missing = false;
    }
    return true;
}

void berzerk_sound_update() {
    board.voice_idle = !sample_playing(voice);
    // Both conditions are needed: if the state fell to 0 while 0x46 still stood, the death sound
    // would be marked finished before the program had moved on. Until then speech stays blocked.
    if (board.death_sound == 3 && !sample_playing(death_second) &&
        board.noise_command != death_command) {
        board.death_sound = 0;
    }
}

// The blanks keep each recording's number equal to its file name, counted from the entry after the
// starred one: sample 31 is 31.wav. Removing a blank would shift all that follow.
constexpr const char* sample_names[] = {
    "*berzerk", "",       "01.wav", "02.wav", "03.wav", "04.wav", "05.wav", "06.wav", "",
    "08.wav",   "09.wav", "10.wav", "11.wav", "12.wav", "",       "",       "15.wav", "16.wav",
    "17.wav",   "18.wav", "",       "20.wav", "21.wav", "22.wav", "23.wav", "24.wav", "25.wav",
    "26.wav",   "27.wav", "28.wav", "",       "30.wav", "31.wav", "32.wav", "33.wav", "34.wav",
};

constexpr SamplesInterface berzerk_samples{
    .channels = 8, .volume = 25, .samplenames = sample_names};
constexpr CustomSoundInterface berzerk_custom{.start = berzerk_sound_start,
                                              .update = berzerk_sound_update};

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> berzerk_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
    {0x0800, 0x09ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x1000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x5fff, HANDLER_RAM, {berzerk_vram_w, &videoram, &videoram_size}},
    {0x6000, 0x7fff, HANDLER_RAM, {berzerk_alu_w, &alu_window}},
    {0x8000, 0x87ff, HANDLER_RAM, {berzerk_cram_w, &colorram}},
};

// The video rows match Berzerk's. The program fills 0x0000-0x3fff without a gap, continues at
// 0xc000, and has its work RAM at 0xf800 in place of the battery-backed RAM.
constexpr MapRow<u8> frenzy_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x5fff, HANDLER_RAM, {berzerk_vram_w, &videoram, &videoram_size}},
    {0x6000, 0x7fff, HANDLER_RAM, {berzerk_alu_w, &alu_window}},
    {0x8000, 0x87ff, HANDLER_RAM, {berzerk_cram_w, &colorram}},
    {0xc000, 0xcfff, HANDLER_ROM, HANDLER_ROM},
    {0xf800, 0xf9ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> berzerk_io[] = {
    {0x40, 0x46, {},                      berzerk_sound_w},
    {0x47, 0x47, {},                      HANDLER_NOP},
    {0x44, 0x44, berzerk_speech_status_r, {}},
    {0x48, 0x48, in_port_0_r,             {}},
    {0x49, 0x49, in_port_1_r,             {}},
    {0x4a, 0x4a, in_port_2_r,             {}},
    {0x4b, 0x4b, {},                      berzerk_alu_ctrl_w},
    {0x4c, 0x4c, berzerk_nmi_on_r,        berzerk_nmi_on_w},
    {0x4d, 0x4d, berzerk_nmi_off_r,       berzerk_nmi_off_w},
    {0x4e, 0x4e, berzerk_collision_r,     {}},
    {0x4f, 0x4f, {},                      berzerk_irq_on_w},
    {0x50, 0x57, {},                      HANDLER_NOP},
    {0x60, 0x60, in_port_3_r,             {}},
    {0x61, 0x61, in_port_4_r,             {}},
    {0x62, 0x62, in_port_5_r,             {}},
    {0x63, 0x63, in_port_6_r,             {}},
    {0x64, 0x64, in_port_7_r,             {}},
    {0x65, 0x65, in_port_8_r,             {}},
    {0x66, 0x66, berzerk_lamp_off_r,      {}},
    {0x67, 0x67, berzerk_lamp_on_r,       {}},
};
// clang-format on

void frenzy_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)
        ->memory(frenzy_map)
        .ports(berzerk_io)
        .vblank_irq(berzerk_vblank_irq, 8);
    // Shared by both games, because berzerk_machine builds on this description.
    md.machine_start_fn = berzerk_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 32, 255});
    mdesc_set_palette(md, 16, 0, berzerk_palette);
    mdesc_set_video(md, video_start_generic, berzerk_update);
    mdesc_add_sound(md, "", berzerk_samples);
    mdesc_add_sound(md, "", berzerk_custom);
}

// Berzerk's board adds the battery-backed RAM, and the reset that clears the interrupts.
void berzerk_machine(MachineDescription& md) {
    // Must come first: it adds the CPU that the next line looks up by name to give it another map.
    frenzy_machine(md);
    mdesc_find_cpu(md, "main")->memory(berzerk_map);
    md.machine_reset_fn = berzerk_reset;
    md.nvram_fn = generic_nvram_handler_00;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02};

// Fills bits 0-6 and leaves bit 7 to the caller, which makes it unused for player 1 and the
// cabinet switch for player 2.
constexpr auto player_inputs(int player) {
    return join(joystick_8way(player, stick), buttons(player, {0x10}),
                active_low(0x60, IPT_UNUSED));
}

constexpr auto toggle(u16 mask, const char* name, InputCode key) {
    return with_key(with_flags(on_when_high(mask, name), IPF_TOGGLE), key);
}

constexpr auto language =
    dip(0xc0, "Language",
        {{0x00, "English", is_default}, {0x40, "German"}, {0x80, "French"}, {0xc0, "Spanish"}});

constexpr auto stats = with_key(active_high(0x80, IPT_SERVICE1, "Stats"), KEY_F1);

constexpr DipSetting berzerk_coinage[] = {
    {0x0, "1 Coin/1 Credit", is_default},
    {0x1, "1 Coin/2 Credits"},
    {0x2, "1 Coin/3 Credits"},
    {0x3, "1 Coin/4 Credits"},
    {0x4, "1 Coin/5 Credits"},
    {0x5, "1 Coin/6 Credits"},
    {0x6, "1 Coin/7 Credits"},
    {0x7, "1 Coin/10 Credits"},
    {0x8, "1 Coin/14 Credits"},
    {0x9, "2 Coins/1 Credit"},
    {0xa, "2 Coins/3 Credits"},
    {0xb, "2 Coins/5 Credits"},
    {0xc, "2 Coins/7 Credits"},
    {0xd, "4 Coins/3 Credits"},
    {0xe, "4 Coins/5 Credits"},
    {0xf, "4 Coins/7 Credits"},
};

// "1" to "15", and what 0 means.
constexpr std::array<DipSetting, 16> counted(const char* zero, u16 default_value) {
    constexpr const char* names[] = {"",  "1", "2",  "3",  "4",  "5",  "6",  "7",
                                     "8", "9", "10", "11", "12", "13", "14", "15"};
    std::array<DipSetting, 16> settings{};
    for (u16 n = 0; n < 16; ++n) {
        // The empty first name is never used, as 0 takes the caller's text: counted("Free Play",
        // 1) begins "Free Play", "1", "2", with "1" as the default.
        settings[n] = {n, n == 0 ? zero : names[n], n == default_value};
    }
    return settings;
}

constexpr auto thousands() {
    constexpr const char* names[] = {"None",  "1000",  "2000",  "3000", "4000",  "5000",
                                     "6000",  "7000",  "8000",  "9000", "10000", "11000",
                                     "12000", "13000", "14000", "15000"};
    std::array<DipSetting, 16> settings{};
    for (u16 n = 0; n < 16; ++n) settings[n] = {n, names[n], n == 3};
    return settings;
}

// The 1-15 of a count, without a setting for 0.
constexpr auto counted_from_one() {
    // The empty label belongs to entry 0, which the copy below leaves out, so it never reaches a
    // menu.
    const auto all = counted("", 1);
    std::array<DipSetting, 15> settings{};
    for (size_t n = 0; n < 15; ++n) settings[n] = all[n + 1];
    return settings;
}

// These are input ports 0-2, read at 0x48-0x4a. Berzerk's third coin slot is bit 5 of the second;
// Frenzy leaves that bit unused and has the slot in its last port.
constexpr auto common_controls(bool coin3) {
    return join(port(player_inputs(1), active_low(0x80, IPT_UNUSED)),
                port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
                     active_low(0x1c, IPT_UNUSED),
                     coin3 ? active_low(0x20, IPT_COIN3) : active_low(0x20, IPT_UNUSED),
                     active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN1)),
                port(player_inputs(2), cabinet(0x80, 0x80)));
}

// clang-format off
constexpr auto berzerk_ports = join(
    common_controls(true),
    port(toggle(0x01, "Input Test Mode", KEY_F2), toggle(0x02, "Crosshair Pattern", KEY_F4),
         language),
    port(with_key(with_flags(dip(0x03, "Color Test", {{0x00, "Off", is_default}, {0x03, "On"}}),
                             IPF_TOGGLE), KEY_F5),
         dip(0xc0, "Bonus Life", {{0xc0, "5000 and 10000", is_default}, {0x40, "5000"},
                                  {0x80, "10000"}, {0x00, "None"}})),
    port(dip_field(0x0f, "Coin 3", berzerk_coinage)),
    port(dip_field(0x0f, "Coin 2", berzerk_coinage)),
    port(dip_field(0x0f, "Coin 1", berzerk_coinage)),
    port(on_when_high(0x01, "Free Play"), stats));

// The order is the wiring: the six ports after the common three are read at 0x60 to 0x65, so a
// port moved here answers at another address.
constexpr auto frenzy_ports = join(
    common_controls(false),
    port(dip_field(0x0f, "Bonus Life", thousands()), language),
    port(toggle(0x04, "Input Test Mode", KEY_F2), toggle(0x08, "Crosshair Pattern", KEY_F4)),
    port(dip_field(0x0f, "Coins/Credit B", counted_from_one())),
    port(dip_field(0x0f, "Coins/Credit A", counted_from_one())),
    port(dip_field(0x0f, "Coin Multiplier", counted("Free Play", 1))),
    port(active_high(0x01, IPT_COIN3), stats));

// --- ROMs and games -----------------------------------------------------------------------------


constexpr auto berzerk_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("1c-0", 0x0000, 0x0800), rom_load("1d-1", 0x1000, 0x0800),
    rom_load("3d-2", 0x1800, 0x0800), rom_load("5d-3", 0x2000, 0x0800),
    rom_load("6d-4", 0x2800, 0x0800), rom_load("5c-5", 0x3000, 0x0800));

// Same layout as the first set: 0x0800-0x0fff stays free of ROM because the battery-backed RAM is
// mapped there.
constexpr auto berzerk1_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("rom0.1c", 0x0000, 0x0800), rom_load("rom1.1d", 0x1000, 0x0800),
    rom_load("rom2.3d", 0x1800, 0x0800), rom_load("rom3.5d", 0x2000, 0x0800),
    rom_load("rom4.6d", 0x2800, 0x0800), rom_load("rom5.5c", 0x3000, 0x0800));

// Four ROMs of 0x1000 bytes fill 0x0000-0x3fff; the fifth goes to 0xc000 to meet the second ROM
// row of frenzy_map.
constexpr auto frenzy_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"1c-0", "1d-1", "3d-2", "5d-3"}),
    rom_load("6d-4", 0xc000, 0x1000));

constexpr GameRecord berzerk{"berzerk", "", "1980", "Berzerk (set 1)", "Stern",
    berzerk_machine, berzerk_ports, berzerk_roms, ORIENT_ROT0};

constexpr GameRecord games[] = {
    berzerk,
    clone_of(berzerk, "berzerk1", "Berzerk (set 2)", {.rom_list = berzerk1_roms}),
    {"frenzy", "", "1982", "Frenzy", "Stern", frenzy_machine, frenzy_ports, frenzy_roms,
     ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const at namespace scope is local to its file by default; extern gives the table external
// linkage so that other files can refer to it.
extern const GameTable berzerk_games{games};

}  // namespace vesk
