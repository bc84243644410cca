// Namco System 86: a main and a sub 6809 that share the sprite RAM, and an HD63701 that shares the
// sound RAM with the main CPU, runs a YM2151 and the eight-voice wave-table chip, and reads the
// controls. Rolling Thunder and Wonder Momo also play voices from ROMs of run-length samples.
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/mixer.h"
#include "audio/psg/namco.h"
#include "base/text.h"
#include "cpu/m6800/m6800.h"
#include "drivers/namco/namcos86_video.h"

namespace vesk {
namespace {

// These numbers follow the order in which construct_hopmappy adds "cpu1" and "cpu2". They index
// interrupt_enabled and name the target of the interrupt line and of the write handler installed
// for roishtar, so a change in the order of the CPUs must be made here too.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;

struct {
    // One flag a CPU, good for one vblank: the interrupt that is raised clears it, and the CPU's
    // acknowledge write sets it again.
    std::array<bool, 2> interrupt_enabled{};
    // Set by a select write and used by the next play write. The numbers run on through all the
    // banks, so sample 0 of bank 1 has the number counts[0].
    std::array<int, 2> voice_selected{-1, -1};  // a sample number, or -1 for none
} board;

// The MCU reaches the same bytes through the same handlers at 0x1140-0x13ff: the main CPU's 0x4150
// and the MCU's 0x1150 are both offset 0x10.
MappedRam<u8> sound_ram;  // the main CPU's 0x4140-0x43ff

// --- Voices -------------------------------------------------------------------------------------

// Each 64 KB bank starts with a table of words: twice the number of its samples, then where each
// begins. A sample is bytes of level + 128 up to 0xff; a 0 repeats the last level as many times
// again as the next byte says, and once more.
struct {
    // Empty on a board without sample ROMs; play writes then do nothing.
    std::span<const u8> rom;
    int mode = 0;  // 1 for six banks of 32 samples a selection, 0 for four of 64
    // Samples in each bank. Mode 0 fills four entries and mode 1 six, and the rest stay 0. Three
    // bank bits can name bank 7, and the sum over the banks before it still stays inside the
    // array.
    std::array<u32, 8> counts{};
    // The sum of counts. A number must be below it before it goes to decode_voice.
    u32 total = 0;
    std::array<int, 2> channels{NO_CHANNEL, NO_CHANNEL};
    std::array<std::vector<i8>, 2> decoded;
    // The number last started on each channel, or -1 after a stop. It is not cleared when a sample
    // runs out by itself. It goes into the saved state, from which the decoded levels are made
    // again.
    std::array<int, 2> sounding{-1, -1};
} voice;

constexpr u32 voice_bank_size = 0x10000;
constexpr int voice_frequency = 6000;

// The high byte comes first: 0x01, 0x40 gives 0x0140. A word that would reach past the end of the
// ROM reads as 0, so a missing bank counts no samples.
u32 rom_word(u32 offset) {
    return offset + 1 < voice.rom.size() ? u32(voice.rom[offset] << 8 | voice.rom[offset + 1]) : 0;
}

// Within its bank: a sample that never ends stops at the bank's end.
void decode_voice(std::vector<i8>& out, u32 number) {
    out.clear();
    // Turns the running number into a bank and an index in it: with counts of 40 and 50, number 45
    // becomes sample 5 of bank 1. Banks without samples are passed over. The walk has no check of
    // its own and ends inside counts only because the callers have tested the number against
    // voice.total.
    u32 bank = 0;
    while (number >= voice.counts[bank]) number -= voice.counts[bank++];
    const u32 bank_start = bank * voice_bank_size;
    const u32 bank_end = std::min<u32>(bank_start + voice_bank_size, u32(voice.rom.size()));
    i8 level = 0;
    // Offsets in the table count from the start of the bank. Word 0 serves twice, as the count and
    // as the start of sample 0: with 40 samples it holds 80, the table's length in bytes and so
    // also the offset of the first byte after it.
    for (u32 at = bank_start + rom_word(bank_start + 2 * number); at < bank_end; ++at) {
        const u8 byte = voice.rom[at];
        if (byte == 0xff) break;
        if (byte != 0) {
            // Bytes 0x01 to 0xfe give levels from -127 to 126, and 0x80 is silence.
            level = i8(byte - 128);
            out.push_back(level);
        } else if (++at < bank_end) {
            // The bytes 0x00, 0x04 add five more copies of the last level, or five of silence if
            // no level has come yet. The count byte is consumed here, so a count of 0xff is a run
            // of 256 and not the end of the sample. A 0 in the bank's last byte has no count and
            // adds nothing.
            out.insert(out.end(), voice.rom[at] + 1u, level);
        }
    }
}

// Only counts the samples; each is decoded when it is played. Clearing voice first drops the
// counts, total and ROM span of an earlier start, which the sums below would otherwise add to.
bool rt_decode_samples(const SoundSlot&) {
    voice = {};
    for (int channel = 0; channel < 2; ++channel) {
        voice.channels[channel] = mixer_alloc_channel(40);
        if (voice.channels[channel] == NO_CHANNEL) return false;
        mixer_set_channel_name(voice.channels[channel], string_printf("Voice #%d", channel));
    }
    voice.rom = region_bytes(REGION_TYPE_SOUND1);
    // Every machine here adds this sound device, also those without sample ROMs, so an empty
    // region is a success. The total stays 0 and no number is valid.
    if (voice.rom.empty()) return true;
    // The size of the region alone chooses how a select byte is split: exactly 512 KB means three
    // bank bits and five index bits, any other size two and six.
    voice.mode = voice.rom.size() == 0x80000 ? 1 : 0;
    error_log_printf("pcm decode mode:%d\n", voice.mode);
    const int banks = voice.mode == 1 ? 6 : 4;
    for (int bank = 0; bank < banks; ++bank) {
        // The first word of a bank is twice its count, hence the shift.
        voice.counts[bank] = rom_word(bank * voice_bank_size) >> 1;
        voice.total += voice.counts[bank];
        error_log_printf("rt_totalsamples[%d]:%d\n", bank, voice.counts[bank]);
    }
    return true;
}

// Starts the selected sample from its beginning, even if the channel is still playing. With
// nothing selected, or a number past the last sample, the write silences the channel instead. The
// decoded buffer belongs to the channel and is overwritten by each start.
void play_voice(int channel) {
    const int number = board.voice_selected[channel];
    if (number < 0 || u32(number) >= voice.total) {
        mixer_stop_channel(voice.channels[channel]);
        voice.sounding[channel] = -1;
        return;
    }
    decode_voice(voice.decoded[channel], u32(number));
    voice.sounding[channel] = number;
    mixer_start_sample_8(voice.channels[channel], voice.decoded[channel], voice_frequency, false);
}

// Chooses a sample without starting it; the play write does that. The index in the byte counts
// from 1, because a byte of 0 means stop. In mode 1 with 30 samples in bank 0, 0x25 is bank 1,
// index 5, and selects number 30 + 5 - 1 = 34.
template <int Channel>
void namco86_voice_select_w(u32, u8 data) {
    const int bank = voice.mode == 1 ? data >> 5 : data >> 6;
    const int index = voice.mode == 1 ? data & 0x1f : data & 0x3f;
    error_log_printf("Voice %d mode: %d select: %02x\n", Channel, voice.mode, data);
    if (data == 0) {
        mixer_stop_channel(voice.channels[Channel]);
        voice.sounding[Channel] = -1;
    }
    u32 first = 0;
    for (int before = 0; before < bank; ++before) first += voice.counts[before];
    board.voice_selected[Channel] = data == 0 ? -1 : int(first) + index - 1;
}

// The write itself is the trigger, and its value is ignored.
template <int Channel>
void namco86_voice_play_w(u32, u8) {
    if (!voice.rom.empty()) play_voice(Channel);
}

constexpr CustomSoundInterface namco86_voices{.start = rt_decode_samples};

// --- The board ----------------------------------------------------------------------------------

u8 namco86_soundram_r(u32 offset) { return sound_ram[offset]; }
void namco86_soundram_w(u32 offset, u8 data) { sound_ram[offset] = data; }
u8 namco86_spriteram_r(u32 offset) { return namco86_spriteram[offset]; }
// The main CPU sees these bytes from 0x4400 and the sub CPU from 0x0400 above its own RAM's base.
// Both windows are 0x1c00 bytes long, so equal offsets mean the same byte.
void namco86_spriteram_w(u32 offset, u8 data) { namco86_spriteram[offset] = data; }

// Runs at each vblank but raises the line only if the CPU has acknowledged since the last one. The
// flag is cleared in the same step, so a program that falls behind misses a frame's interrupt and
// does not get a second one while still busy. LINE_HOLD keeps the line up until the CPU takes the
// interrupt.
template <int Cpu>
void namco86_interrupt() {
    if (!std::exchange(board.interrupt_enabled[Cpu], false)) return;
    cpu_set_irq_line(Cpu, 0, LINE_HOLD);
}

// Arms the next vblank interrupt of this CPU; any value does.
template <int Cpu>
void namco86_int_ack_w(u32, u8) {
    board.interrupt_enabled[Cpu] = true;
}

// A board with the larger program ROM banks it in from that region instead.
void namco86_bankswitch1_w(u32, u8 data) {
    // Both bank handlers are in the one main map, and the length of USER1 decides which of them
    // acts. Here two bits pick one of four 8 KB pages: 3 gives 0x16000, the last page of the
    // 0x18000-byte region.
    if (region_length(REGION_TYPE_USER1) == 0) {
        bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 3) * 0x2000);
    }
}

// Five bits reach 32 pages of 8 KB, 256 KB in all, and show them in the same window at 0x6000 as
// the other handler.
void namco86_bankswitch1_ext_w(u32, u8 data) {
    if (region_length(REGION_TYPE_USER1) != 0) {
        bank_select(1, REGION_TYPE_USER1, (data & 0x1f) * 0x2000);
    }
}

// Pages lie above the CPU's own 64 KB in the region, so this needs the 0x18000-byte region of
// rthunder_sub_roms. Only Rolling Thunder's map has this write.
void namco86_bankswitch2_w(u32, u8 data) {
    bank_select(2, REGION_TYPE_CPU2, 0x10000 + (data & 3) * 0x2000);
}

// The switches reach the MCU in two bytes: the even bits of both banks, then the odd ones.
u8 even_bits(u32 v) { return u8(bit(v, 0) | bit(v, 2) << 1 | bit(v, 4) << 2 | bit(v, 6) << 3); }

// Port 2 fills the high nibble and port 3 the low one. The ports are high when a switch is on and
// the MCU wants it low, hence the inversion: port 2 at 0x05 and port 3 at 0 give 0x30, read as
// 0xcf.
u8 namco86_dsw0_r(u32) {
    return u8(~(even_bits(input_port_read(2)) << 4 | even_bits(input_port_read(3))));
}

// The shift moves the odd bits to even places, so the same helper gathers them. Bit 7 of port 3
// alone becomes 0x08 and reads as 0xf7.
u8 namco86_dsw1_r(u32) {
    return u8(~(even_bits(input_port_read(2) >> 1) << 4 | even_bits(input_port_read(3) >> 1)));
}

u8 namco86_port2_r(u32) { return 0xff; }

// The counters work on low bits and the lockout on a high one: 0x06 leaves all three off.
void namco86_coin_w(u32, u8 data) {
    coin_lockout_set_all(bit(data, 0));
    coin_counter_update(0, !bit(data, 1));
    coin_counter_update(1, !bit(data, 2));
}

void namco86_led_w(u32, u8 data) {
    board_led_set(0, bit(data, 3));
    board_led_set(1, bit(data, 4));
}

// The decoded levels are not in the saved state, only the numbers are, so the buffers are filled
// again from ROM before the mixer goes on with them. The test against the total also guards
// decode_voice's walk through the banks against a number this ROM does not have.
void voices_after_load() {
    for (int channel = 0; channel < 2; ++channel) {
        const int number = voice.sounding[channel];
        if (number < 0 || u32(number) >= voice.total) continue;
        decode_voice(voice.decoded[channel], u32(number));
        mixer_resume_sample_8(voice.channels[channel], voice.decoded[channel]);
    }
}

// The counts, channels and ROM span are left out of the state because rt_decode_samples sets them
// up at every start.
void machine_start_namco86() {
    start_state("namcos86", board, board.interrupt_enabled, board.voice_selected);
    state_save_add("namcos86", 0, "voice_sounding", voice.sounding);
    ss_register_postload_func(voices_after_load);
}

// Runs at reset. The window at 0x6000 shows the first page before the program has written a bank,
// and both flags start armed so that each CPU gets its first vblank without having acknowledged
// one.
void machine_init_namco86() {
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
    board.interrupt_enabled = {true, true};
}

// The tile ROMs hold two planes in each byte of their first two thirds, and the third plane
// inverted: the nibbles are sorted into planes, and the third set right.
void sort_tile_planes(int region) {
    const std::span<u8> rom = region_bytes(region);
    // For 0x18000 bytes this is 0x10000: two packed thirds of 0x8000 and, behind them, the third
    // plane.
    const size_t planes = rom.size() / 3 * 2;
    // A copy is needed because the output goes to two places at once: the first pair already
    // writes to the middle of the packed part, which has yet to be read.
    const std::vector<u8> packed(rom.begin(), rom.begin() + planes);
    for (size_t pair = 0; pair < planes / 2; ++pair) {
        const u8 first = packed[2 * pair];
        const u8 second = packed[2 * pair + 1];
        // The low nibbles of a pair make a byte of the first third and the high nibbles one of the
        // second: 0xab, 0xcd become 0xbd and 0xac.
        rom[pair] = u8(first << 4 | (second & 0x0f));
        rom[planes / 2 + pair] = u8((first & 0xf0) | second >> 4);
        rom[planes + pair] = u8(~rom[planes + pair]);
    }
}

// Puts the planes where tile_layout looks for them, one to a third. It must run once for each load
// of the ROMs: a second pass would mix the nibbles again and turn the third plane back.
void init_namco86() {
    sort_tile_planes(REGION_TYPE_GFX1);
    sort_tile_planes(REGION_TYPE_GFX2);
}

// The sub CPU waits on a byte of video RAM; while it says 2 there is nothing to do until the
// next frame.
void roishtar_semaphore_w(u32 offset, u8 data) {
    // The handler covers a single address, so its offset is 0; 0x1e24 is 0x7e24 less the 0x6000
    // where this game's sub CPU has the first video RAM. The store must still be made here, since
    // the handler takes the place of the map's own at that address.
    namco86_videoram1_w(offset + 0x1e24, data);
    // Gives up the sub CPU's time until its next interrupt instead of running the waiting loop.
    if (data == 2) cpu_spinuntil_int();
}

// Only the sub CPU's write is caught. The main CPU reaches the same byte at 0x1e24 by the ordinary
// video handler.
void init_roishtar() {
    install_mem_write_handler(sub_cpu, 0x7e24, 0x7e24, roishtar_semaphore_w);
    init_namco86();
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, namco86_videoram1_r, {namco86_videoram1_w, &namco86_videoram1}},
    {0x2000, 0x3fff, namco86_videoram2_r, {namco86_videoram2_w, &namco86_videoram2}},
    {0x4000, 0x40ff, namco_wavedata_r,    {namco_wavedata_w, &namco_wave_memory}},
    {0x4100, 0x413f, namco_sound_r,       {namcos1_sound_w, &namco_sound_registers}},
    {0x4140, 0x43ff, namco86_soundram_r,  {namco86_soundram_w, &sound_ram}},
    {0x4400, 0x5fff, namco86_spriteram_r, {namco86_spriteram_w, &namco86_spriteram}},
    {0x6000, 0x7fff, HANDLER_BANK1,       {}},
    {0x6000, 0x6000, {},                  namco86_voice_play_w<0>},
    {0x6200, 0x6200, {},                  namco86_voice_select_w<0>},
    {0x6400, 0x6400, {},                  namco86_voice_play_w<1>},
    {0x6600, 0x6600, {},                  namco86_voice_select_w<1>},
    {0x6800, 0x6800, {},                  namco86_bankswitch1_ext_w},
    {0x8000, 0x8000, HANDLER_ROM,         watchdog_kick_w},
    {0x8400, 0x8400, HANDLER_ROM,         namco86_int_ack_w<main_cpu>},
    {0x8800, 0x8800, HANDLER_ROM,         namco86_tilebank0_w},
    {0x8c00, 0x8c00, HANDLER_ROM,         namco86_tilebank1_w},
    {0x9000, 0x9002, HANDLER_ROM,         namco86_scroll_w<0>},
    {0x9003, 0x9003, HANDLER_ROM,         namco86_bankswitch1_w},
    {0x9004, 0x9006, HANDLER_ROM,         namco86_scroll_w<1>},
    {0x9400, 0x9402, HANDLER_ROM,         namco86_scroll_w<2>},
    {0x9404, 0x9406, HANDLER_ROM,         namco86_scroll_w<3>},
    {0xa000, 0xa000, HANDLER_ROM,         namco86_backcolor_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// The sub CPU's own RAM and the sprite RAM, at `At`.
template <u32 At>
constexpr MapRow<u8> sub_ram_rows[] = {
    {At,          At + 0x03ff, HANDLER_RAM,         HANDLER_RAM},
    {At + 0x0400, At + 0x1fff, namco86_spriteram_r, namco86_spriteram_w},
};

template <u32 At>
constexpr MapRow<u8> sub_video_rows[] = {
    {At, At + 0x1fff, namco86_videoram1_r, namco86_videoram1_w},
};

template <u32 At>
constexpr MapRow<u8> sub_video2_rows[] = {
    {At, At + 0x1fff, namco86_videoram2_r, namco86_videoram2_w},
};

// The two addresses lie inside the ROM range: reads there still give ROM, and only writes reach
// the watchdog and the acknowledge. Their rows come ahead of the wide ROM row that also covers
// them.
template <u32 Watchdog, u32 Acknowledge>
constexpr MapRow<u8> sub_control_rows[] = {
    {Watchdog,    Watchdog,    HANDLER_ROM, watchdog_kick_w},
    {Acknowledge, Acknowledge, HANDLER_ROM, namco86_int_ack_w<sub_cpu>},
    {0x8000,      0xffff,      HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> sub_rom_rows[] = {
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> hopmappy_watchdog_rows[] = {
    {0x9000, 0x9000, HANDLER_ROM, watchdog_kick_w},
};

// Both addresses fall where program is read. The row for 0xd803 has to be joined ahead of the rows
// of sub_control_rows, whose last row spans it.
constexpr MapRow<u8> rthunder_bank_rows[] = {
    {0x6000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0xd803, 0xd803, HANDLER_ROM,   namco86_bankswitch2_w},
};

// This map has no acknowledge address, so the sub CPU's flag, armed at reset, is not armed again
// by its program.
constexpr auto hopmappy_sub_map =
    join_maps(sub_ram_rows<0x4000>, hopmappy_watchdog_rows, sub_rom_rows);
constexpr auto skykiddx_sub_map = join_maps(sub_ram_rows<0x4000>, sub_control_rows<0x9000, 0x9400>);
// The first video RAM must stay at 0x6000: roishtar_semaphore_w and init_roishtar count on it.
constexpr auto roishtar_sub_map = join_maps(sub_ram_rows<0x0000>, sub_video_rows<0x6000>,
                                            sub_video2_rows<0x4000>, sub_control_rows<0xa000, 0xb000>);
constexpr auto genpeitd_sub_map = join_maps(sub_ram_rows<0x4000>, sub_video_rows<0x0000>,
                                            sub_video2_rows<0x2000>, sub_control_rows<0xb000, 0x8800>);
constexpr auto rthunder_sub_map =
    join_maps(sub_ram_rows<0x0000>, sub_video_rows<0x2000>, sub_video2_rows<0x4000>,
              rthunder_bank_rows, sub_control_rows<0x8000, 0x8800>);
constexpr auto wndrmomo_sub_map = join_maps(sub_ram_rows<0x2000>, sub_video_rows<0x4000>,
                                            sub_video2_rows<0x6000>, sub_control_rows<0xc000, 0xc800>);

// Where each game puts the MCU's chips and the window of its program ROM.
struct McuWiring {
    // Base of the MCU's devices: the YM2151 is at +0x00 and +0x01, the controls at +0x20 and
    // +0x21, the switches at +0x30 and +0x31. With 0x2000 the first switch byte is read at 0x2030.
    u32 io;
    // Start of a 16 KB window. It must equal the address that the game's board_roms loads the
    // first MCU ROM at.
    u32 window = 0x4000;
    // Two addresses whose writes are accepted and dropped.
    u32 quiet_writes[2];
};

// The wiring is a template argument, so McuWiring must keep to public members of simple types. The
// wave data, sound registers and sound RAM lie 0x3000 below their places in the main map and use
// the same handlers; 0x1400-0x1fff is the MCU's own.
template <McuWiring W>
constexpr MapRow<u8> mcu_map[] = {
    {0x0000,      0x001f,      m6801_io_register_r, m6801_io_register_w},
    {0x0080,      0x00ff,      HANDLER_RAM,         HANDLER_RAM},
    {0x1000,      0x10ff,      namco_wavedata_r,    namco_wavedata_w},
    {0x1100,      0x113f,      namco_sound_r,       namcos1_sound_w},
    {0x1140,      0x13ff,      namco86_soundram_r,  namco86_soundram_w},
    {0x1400,      0x1fff,      HANDLER_RAM,         HANDLER_RAM},
    {W.io,        W.io,        YM2151_status_0_r,   YM2151_select_0_w},
    {W.io + 0x01, W.io + 0x01, {},                  YM2151_data_0_w},
    {W.io + 0x20, W.io + 0x20, in_port_r<0>,        {}},
    {W.io + 0x21, W.io + 0x21, in_port_r<1>,        {}},
    {W.io + 0x30, W.io + 0x30, namco86_dsw0_r,      {}},
    {W.io + 0x31, W.io + 0x31, namco86_dsw1_r,      {}},
    {W.quiet_writes[0], W.quiet_writes[0], {},      HANDLER_NOP},
    {W.quiet_writes[1], W.quiet_writes[1], {},      HANDLER_NOP},
    {W.window,    W.window + 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000,      0xbfff,      HANDLER_ROM,         HANDLER_ROM},
    {0xf000,      0xffff,      HANDLER_ROM,         HANDLER_ROM},
};

constexpr MapRow<u8> mcu_ports[] = {
    {M6801_PORT1, M6801_PORT1, in_port_r<4>,    namco86_coin_w},
    {M6801_PORT2, M6801_PORT2, namco86_port2_r, namco86_led_w},
};
// clang-format on

constexpr McuWiring hopmappy_mcu{.io = 0x2000, .quiet_writes = {0x8000, 0x8800}};
// A window at 0x0000 overlaps the MCU's registers, its RAM and the shared sound RAM. Their rows
// stand before the window's in mcu_map, and the ROM shows in what they leave.
constexpr McuWiring roishtar_mcu{.io = 0x6000, .window = 0x0000, .quiet_writes = {0x8000, 0x9800}};
constexpr McuWiring genpeitd_mcu{.io = 0x2800, .quiet_writes = {0xa000, 0xa800}};
constexpr McuWiring rthunder_mcu{.io = 0x2000, .quiet_writes = {0xb000, 0xb800}};
constexpr McuWiring wndrmomo_mcu{.io = 0x3800, .quiet_writes = {0xc000, 0xc800}};

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 3),
    .planes = 3,
    .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// Sixteen rows of 64 bits make 1024 bits, or 128 bytes, a sprite, so a bank takes Count * 128
// bytes. Eight banks of 256 fill 0x40000, of 512 0x80000 and of 1024 0x100000; Count must fit the
// sprite size given to board_roms.
template <u32 Count>
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = Count,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = steps(0, 16, 4),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024,
};

// Tiles, then the eight banks of sprites.
template <u32 Count>
constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 256},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 256},
    {REGION_TYPE_GFX3, 0 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 1 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 2 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 3 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 4 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 5 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 6 * Count * 128, &sprite_layout<Count>, 2048, 128},
    {REGION_TYPE_GFX3, 7 * Count * 128, &sprite_layout<Count>, 2048, 128},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2151Interface namco86_ym2151{
    .num = 1, .baseclock = 3'579'580, .mixing_level = {stereo_levels(0, 60)}};

// The waveforms come from the RAM that both the main CPU and the MCU write, not from a ROM.
constexpr NamcoInterface namco86_namco{
    .samplerate = 24'000, .voices = 8, .volume = 50, .region = NAMCO_WAVE_RAM};

// Describes Hopping Mappy and is also the base that construct alters for the other games, so a
// change here reaches all of them.
void construct_hopmappy(MachineDescription& md) {
    mdesc_add_cpu(md, "cpu1", CPU_M6809, 1'500'000)
        ->memory(main_map)
        .vblank_irq(namco86_interrupt<main_cpu>);
    mdesc_add_cpu(md, "cpu2", CPU_M6809, 1'536'000)
        ->memory(hopmappy_sub_map)
        .vblank_irq(namco86_interrupt<sub_cpu>);
    // Unlike the two 6809s, the MCU gets its interrupt at every vblank, with no flag to arm.
    mdesc_add_cpu(md, "mcu", CPU_HD63701, 1'536'000)
        ->memory(mcu_map<hopmappy_mcu>)
        .ports(mcu_ports)
        .vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60.606060f, 0);
    // A frame of 16.5 ms is cut into slices of 165 microseconds, about 250 cycles of the main CPU.
    // The CPUs pass data through shared RAM, and longer slices would let one wait longer for what
    // another has written.
    md.slices_per_frame = 100;
    md.machine_start_fn = machine_start_namco86;
    md.machine_reset_fn = machine_init_namco86;

    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = graphics<256>;
    // The 4096 entries are split in half: 256 tile colours of 8 pens, shared by both tile sets,
    // take 0-2047, and 128 sprite colours of 16 pens start at 2048.
    mdesc_set_palette(md, 512, 4096, palette_init_namcos86);
    mdesc_set_video(md, video_start_namcos86, video_update_namcos86);

    mdesc_add_sound(md, "ym", namco86_ym2151);
    mdesc_add_sound(md, "namco", namco86_namco);
    mdesc_add_sound(md, "voices", namco86_voices);
}

// Starts from the whole Hopping Mappy machine, then finds two CPUs by name and puts in the game's
// own maps and sprite count. The names must match those given in construct_hopmappy. The main
// CPU's map is the same for every game.
template <const auto& SubMap, McuWiring Mcu, u32 SpriteBank = 256>
void construct(MachineDescription& md) {
    construct_hopmappy(md);
    mdesc_find_cpu(md, "cpu2")->memory(SubMap);
    mdesc_find_cpu(md, "mcu")->memory(mcu_map<Mcu>);
    md.gfx_decode_list = graphics<SpriteBank>;
}

constexpr auto construct_skykiddx = construct<skykiddx_sub_map, hopmappy_mcu>;
constexpr auto construct_roishtar = construct<roishtar_sub_map, roishtar_mcu>;
constexpr auto construct_genpeitd = construct<genpeitd_sub_map, genpeitd_mcu, 1024>;
constexpr auto construct_rthunder = construct<rthunder_sub_map, rthunder_mcu, 512>;
constexpr auto construct_wndrmomo = construct<wndrmomo_sub_map, wndrmomo_mcu, 512>;

// --- Inputs -------------------------------------------------------------------------------------

// Rolling Thunder's, which the other games share but for the names of their switches.
constexpr auto controls(auto... switches) {
    // The order fixes the port numbers: 0 and 1 here, then the switches, then the last one.
    // Exactly two switch ports must be passed, since the switch handlers read 2 and 3 and the
    // MCU's port 1 reads 4.
    return join(port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_BUTTON2 | ipf_player(1)),
                     active_low(0x04, IPT_STICK_DOWN | ipf_player(1) | IPF_FOUR_WAY),
                     active_low(0x08, IPT_STICK_DOWN | ipf_player(2) | IPF_FOUR_WAY),
                     active_low(0x10, IPT_STICK_RIGHT | ipf_player(2) | IPF_FOUR_WAY),
                     active_low(0x20, IPT_COIN1), active_low(0x40, IPT_START1),
                     with_key(active_low(0x80, IPT_SERVICE_SWITCH, "Service Switch"), KEY_F2)),
                port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_BUTTON2 | ipf_player(2)),
                     active_low(0x04, IPT_STICK_UP | ipf_player(1) | IPF_FOUR_WAY),
                     active_low(0x08, IPT_STICK_UP | ipf_player(2) | IPF_FOUR_WAY),
                     active_low(0x10, IPT_SERVICE1), active_low(0x20, IPT_COIN2),
                     active_low(0x40, IPT_START2), active_low(0x80, IPT_UNUSED)),
                switches...,
                port(active_low(0x07, IPT_UNUSED), active_low(0x08, IPT_BUTTON1 | ipf_player(1)),
                     active_low(0x10, IPT_STICK_LEFT | ipf_player(1) | IPF_FOUR_WAY),
                     active_low(0x20, IPT_STICK_RIGHT | ipf_player(1) | IPF_FOUR_WAY),
                     active_low(0x40, IPT_BUTTON1 | ipf_player(2)),
                     active_low(0x80, IPT_STICK_LEFT | ipf_player(2) | IPF_FOUR_WAY)));
}

// The switches are read inverted: they are on when high.
constexpr auto rthunder_ports =
    controls(port(unknown_settings<0x03>("Coin B", 0), on_when_high(0x04, "Freeze"),
                  with_flags(on_when_high(0x08, "Invulnerability"), IPF_CHEAT_ONLY),
                  on_when_high(0x10, "Demo Sounds"), unknown_settings<0x60>("Coin A", 0),
                  service_mode(0x80, Active::high)),
             port(dip(0x01, "Continues", {{0x00, "3", is_default}, {0x01, "6"}}),
                  unknown_settings<0x06>("Cabinet", 0), on_when_high(0x08, "Level Select"),
                  unknown_settings<0x10>("Difficulty", 0),
                  dip(0x20, "Timer value", {{0x00, "120 secs", is_default}, {0x20, "150 secs"}}),
                  dip(0x40, "Bonus Life", {{0x00, "70k, 200k", is_default}, {0x40, "100k, 300k"}}),
                  dip(0x80, "Lives", {{0x00, "3", is_default}, {0x80, "5"}})));

constexpr auto unknown_switch_ports = controls(port(unknown_switches<0xff>(Active::high)),
                                               port(unknown_switches<0xff>(Active::high)));

// --- ROMs ---------------------------------------------------------------------------------------

// The sets' file names are not known. The main CPU has 32 KB of program and 32 KB of banks, the
// sub CPU 32 KB of program; the MCU a 16 KB window, 16 KB more at 0x8000 and its own 4 KB; then
// the tiles of the two video RAMs, the sprites, and the PROMs of colour, of look-up and of tile
// addresses.
constexpr auto board_roms(u32 window, u32 sprites) {
    // The CPU1 banks are loaded at 0x10000, above what the CPU can address, and are seen only
    // through the window at 0x6000. The PROMs follow one another without a gap: two of 0x200 end
    // at 0x400, two of 0x800 at 0x1400, and the last 0x20 bring the region to 0x1420.
    return join(rom_region(REGION_TYPE_CPU1, 0x18000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x08000, 0x8000),
                rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x8000),
                rom_region(REGION_TYPE_CPU2, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x08000, 0x8000),
                rom_region(REGION_TYPE_CPU3, 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3, 1), window, 0x4000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3, 2), 0x8000, 0x4000),
                rom_load(unknown_file_name(REGION_TYPE_CPU3, 3), 0xf000, 0x1000),
                unnamed_image(REGION_TYPE_GFX1, 0x18000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, 0x0c000, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX3, sprites, REGIONFLAG_DISPOSE),
                rom_region(REGION_TYPE_PROMS, 0x1420),
                rom_series(0x0000, 0x200,
                           {unknown_file_name(REGION_TYPE_PROMS, 1),
                            unknown_file_name(REGION_TYPE_PROMS, 2)}),
                rom_series(0x0400, 0x800,
                           {unknown_file_name(REGION_TYPE_PROMS, 3),
                            unknown_file_name(REGION_TYPE_PROMS, 4)}),
                rom_load(unknown_file_name(REGION_TYPE_PROMS, 5), 0x1400, 0x20));
}

// Eight banks of 64 KB, of which the decoder reads six.
constexpr auto voice_roms = unnamed_image(REGION_TYPE_SOUND1, 0x80000);

// Rolling Thunder's sub CPU also banks 32 KB in.
constexpr auto rthunder_sub_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x18000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 1), 0x08000, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2, 2), 0x10000, 0x8000));

constexpr auto hopmappy_roms = board_roms(0x4000, 0x40000);
// The window at 0x0000 goes with roishtar_mcu.
constexpr auto roishtar_roms = board_roms(0x0000, 0x40000);
constexpr auto genpeitd_roms = board_roms(0x4000, 0x100000);
// The sub CPU's larger region takes the place of the 64 KB one in board_roms. The voice region of
// 0x80000 bytes is what makes rt_decode_samples choose mode 1.
constexpr auto rthunder_roms =
    with_regions(board_roms(0x4000, 0x80000), rthunder_sub_roms, voice_roms);
constexpr auto wndrmomo_roms = with_regions(board_roms(0x4000, 0x80000), voice_roms);

// --- Games --------------------------------------------------------------------------------------

constexpr const char* namco = "Namco";

// Kept apart from the table so that the second set can be derived from it by name and title alone.
constexpr GameRecord skykiddx{"skykiddx",
                              "",
                              "1986",
                              "Sky Kid Deluxe (set 1)",
                              namco,
                              construct_skykiddx,
                              unknown_switch_ports,
                              hopmappy_roms,
                              ORIENT_ROT180,
                              init_namco86};
constexpr GameRecord rthunder{"rthunder",
                              "",
                              "1986",
                              "Rolling Thunder (new version)",
                              namco,
                              construct_rthunder,
                              rthunder_ports,
                              rthunder_roms,
                              0,
                              init_namco86};

// The Return of Ishtar is the one entry with an init function of its own, which adds the semaphore
// handler before the usual sorting of the tiles.
constexpr GameRecord games[] = {
    {"hopmappy", "", "1986", "Hopping Mappy", namco, construct_hopmappy, unknown_switch_ports,
     hopmappy_roms, 0, init_namco86},
    skykiddx,
    clone_of(skykiddx, "skykiddo", "Sky Kid Deluxe (set 2)"),
    {"roishtar", "", "1986", "The Return of Ishtar", namco, construct_roishtar,
     unknown_switch_ports, roishtar_roms, 0, init_roishtar},
    {"genpeitd", "", "1986", "Genpei ToumaDen", namco, construct_genpeitd, unknown_switch_ports,
     genpeitd_roms, 0, init_namco86},
    rthunder,
    clone_of(rthunder, "rthundro", "Rolling Thunder (old version)"),
    {"wndrmomo", "", "1987", "Wonder Momo", namco, construct_wndrmomo, unknown_switch_ports,
     wndrmomo_roms, 0, init_namco86},
};

}  // namespace

// A const object at namespace level is private to its source file unless declared extern; the
// table needs the word to be seen from outside.
extern const GameTable namcos86_games{games};

}  // namespace vesk
