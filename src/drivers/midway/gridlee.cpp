// Videa's Gridlee board: a 6809 close to the Bally/Sente board's, with its scanline interrupts and
// polynomial random numbers, a 256 x 240 bitmap of 4-bit pixels in 64 banks of 32 colours from
// PROMs, 32 sprites of 8 x 16, two trackballs read as counts with a direction bit, and a sound of
// one square-wave tone and two recorded samples.
#include "audio/pcm/samples.h"
#include "audio/stream.h"
#include "cpu/m6809/m6809.h"
#include "drivers/midway/balsente.h"

namespace vesk {
namespace {

// The sound registers' offsets run from 0 to 0x117.
constexpr u32 sound_registers = 0x118;
// play_recorded checks a requested number against this, so the numbers that play are 0 and 1.
constexpr int recorded_samples = 2;

struct {
    u8 palette_bank = 0;
    bool flip = false;
    // One entry per axis, 0 for the vertical and 1 for the horizontal. Both players' trackballs
    // use the same pair, since only one is read at a time.
    u8 last_input[2] = {};
    u8 track_total[2] = {};
    // Holds the last value written to each register, so that gridlee_sound_w can tell a bit that
    // has just changed from one written again.
    u8 sound_data[sound_registers] = {};
    u32 tone_step = 0;
    u32 tone_phase = 0;
    u8 tone_volume = 0;
} board;

Poly17 random_tables;
Timer* irq_timer = nullptr;
Timer* firq_timer = nullptr;
Timer* firq_off_timer = nullptr;
MappedRam<u8> sprite_ram;
MappedRam<u8> video_ram;
// The bitmap unpacked to one pixel a byte, 256 bytes a line. It is derived from video_ram, so it
// is not saved but rebuilt after a state is loaded.
u8 gridlee_expanded_vram[0x10000];
// Stays -1 until gridlee_sh_start has made the stream; gridlee_sound_w tests for that.
int tone_stream = -1;
double gridlee_step_scale = 0;

// --- Controls -----------------------------------------------------------------------------------

// A trackball's count moves on only once it has moved by more than one; bit 4 gives the direction.
u8 gridlee_track_r(u32 offset) {
    const u32 axis = offset & 1;
    // With the screen flipped, ports 2 and 3 replace 0 and 1, so the second player's trackball is
    // read.
    const u8 v = input_port_read(int(axis) + (board.flip ? 2 : 0));
    int delta = int(v) - int(board.last_input[axis]);
    // The input is a u8 that wraps, so the shorter way round is taken. From 250 to 3 the
    // difference is -247, which becomes 9.
    if (delta > 127) delta -= 256;
    if (delta < -128) delta += 256;
    // last_input is left as it was, so slow movement is not lost: a step of one now and another
    // later make two, which counts.
    if (delta >= -1 && delta <= 1) return board.track_total[axis];
    board.last_input[axis] = v;
    // The total grows by the distance whichever way the ball rolls. Moving back by 2 from a total
    // of 3 gives 5, and the read returns 0x15.
    board.track_total[axis] = u8(board.track_total[axis] + std::abs(delta));
    return delta < 0 ? u8((board.track_total[axis] & 0x0f) | 0x10) : board.track_total[axis] & 0x0f;
}

u8 gridlee_random_r(u32) { return poly17_random(random_tables); }

template <int Led>
void gridlee_led_w(u32, u8 data) {
    board_led_set(Led, bit(data, 0));
    error_log_printf("LED %d %s\n", Led, bit(data, 0) ? "on" : "off");
}

void gridlee_coin_counter_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    error_log_printf("coin counter %s\n", bit(data, 0) ? "on" : "off");
}

// --- Video --------------------------------------------------------------------------------------

void palette_init_gridlee(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Three PROMs of 0x800 bytes hold red, green and blue in that order. A shorter region leaves
    // the palette alone, as the reads below would run past its end.
    if (prom.size() < 0x1800) return;
    for (u32 i = 0; i < 0x800; ++i) {
        // Multiplying by 0x11 spreads four bits over eight: 0 stays 0, 8 becomes 0x88 and 15
        // becomes 0xff.
        palette_set_color(i, u8((prom[i] & 0x0f) * 0x11), u8((prom[0x800 + i] & 0x0f) * 0x11),
                          u8((prom[0x1000 + i] & 0x0f) * 0x11));
    }
}

void gridlee_flip_w(u32, u8 data) {
    if (bit(data, 0) == board.flip) return;
    // The lines above the beam are drawn first, with the old flip. Setting the flag before this
    // call would turn lines that the beam has already passed.
    screen_update_partial(cpu_current_scanline() - 1);
    board.flip = bit(data, 0);
}

void gridlee_palette_select_w(u32, u8 data) {
    // Writing the bank already in use returns early and saves a partial update. The mask keeps the
    // bank within 0 to 63, so its 32 pens stay inside the 2048 colours.
    if ((data & 0x3f) == board.palette_bank) return;
    screen_update_partial(cpu_current_scanline() - 1);
    board.palette_bank = data & 0x3f;
}

void gridlee_videoram_w(u32 offset, u8 data) {
    video_ram[offset] = data;
    const u32 pixel = (offset * 2) & 0xffff;
    gridlee_expanded_vram[pixel] = data >> 4;
    gridlee_expanded_vram[pixel + 1] = data & 0x0f;
}

// Goes through the write handler so that the unpacking rule stays in one place; the bytes it
// stores back are the ones already there.
void expand_video_ram() {
    for (u32 offset = 0; offset < video_ram.count(); ++offset) {
        gridlee_videoram_w(offset, video_ram[offset]);
    }
}

bool video_start_gridlee() {
    std::ranges::fill(gridlee_expanded_vram, 0);
    // A loaded state brings back video_ram but not the unpacked copy, so the copy is made again
    // after each load.
    ss_register_postload_func(expand_video_ram);
    return true;
}

void draw_sprites(Bitmap* bitmap, const Rectangle& clip, std::span<const u32> pens) {
    const std::span<const u8> images = region_bytes(REGION_TYPE_GFX1);
    // An image is 64 bytes: 16 rows of four bytes, two pixels a byte. The test also keeps the
    // modulo below from dividing by zero when the region is absent.
    if (images.size() < 64) return;
    for (u32 n = 0; n < 32; ++n) {
        // Of a sprite's four bytes, byte 0 is the image, byte 2 the line and byte 3 the left edge.
        // Later entries are drawn over earlier ones.
        const size_t source = size_t(sprite_ram[n * 4]) * 64;
        int line = sprite_ram[n * 4 + 2] + 17;
        const int sx = sprite_ram[n * 4 + 3];
        for (int row = 0; row < 16; ++row, line = (line + 1) & 0xff) {
            // The lines above 16 show no sprite; flipped, they are the bottom of the screen.
            const int y = board.flip ? 239 - line : line;
            if (line < 16 || y < clip.min_y || y > clip.max_y) continue;
            for (int byte = 0; byte < 4; ++byte) {
                const u8 data = images[(source + size_t(row) * 4 + size_t(byte)) % images.size()];
                const u8 pixels[2] = {u8(data >> 4), u8(data & 0x0f)};
                for (int half = 0; half < 2; ++half) {
                    const int x = sx + 2 * byte + half;
                    // Colour 0 is transparent, and pixels past the right edge are cut off instead
                    // of wrapping to the left. That also keeps x within 0 to 255, where x ^ 0xff
                    // below equals 255 - x.
                    if (pixels[half] == 0 || x > 255) continue;
                    const u8 one = pixels[half];
                    bitmap_draw_row8(bitmap, board.flip ? x ^ 0xff : x, y, std::span(&one, 1),
                                     pens);
                }
            }
        }
    }
}

void video_update_gridlee(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip ? *clip : Machine->visible_area;
    // A bank has 32 pens: the first 16 colour the sprites and the last 16 the bitmap. Bank 3 is
    // pens 96 to 127, with the bitmap on 112 to 127.
    const std::span<const u32> pens =
        Machine->pens.subspan(size_t(board.palette_bank & 0x3f) * 32, 32);
    u8 line[256];
    for (int y = std::max(area.min_y, 0); y <= std::min(area.max_y, 239); ++y) {
        const u8* const source = gridlee_expanded_vram + (board.flip ? 239 - y : y) * 256;
        for (int x = 0; x < 256; ++x) line[x] = source[board.flip ? 255 - x : x];
        bitmap_draw_row8(bitmap, 0, y, line, pens.subspan(16, 16));
    }
    // Sprites come after the bitmap lines, so they lie over the whole picture.
    draw_sprites(bitmap, area, pens.first(16));
}

// --- Sound --------------------------------------------------------------------------------------

void gridlee_stream_update(int, StreamBuffer buffer) {
    for (i16& sample : buffer) {
        // The low 24 bits of the phase are one period, and bit 23 is set for its second half,
        // which makes the square wave. The u32 may overflow without a click, because 2^32 is a
        // whole number of periods.
        board.tone_phase += board.tone_step;
        // The largest volume, 255, gives 255 * 64 = 16320, which fits an i16.
        sample = bit(board.tone_phase, 23) ? i16(board.tone_volume << 6) : 0;
    }
}

bool gridlee_sh_start(const SoundSlot&) {
    const int rate = Machine->audio_sample_rate;
    tone_stream = stream_create("Gridlee custom", 100, rate, 0, gridlee_stream_update);
    // The step that makes one cycle a second. At a rate of 44100 it is about 380.4. With a rate of
    // 0 the scale stays 0, which avoids the division.
    if (rate != 0) gridlee_step_scale = 16'777'216.0 / rate;
    return true;
}

// The set has two recorded sounds; a trigger that asks for another number plays nothing.
void play_recorded(int channel, int sample) {
    if (sample >= 0 && sample < recorded_samples) sample_start(channel, sample, false);
}

void gridlee_sound_w(u32 offset, u8 data) {
    // The samples up to now must be made with the old step and volume, so the stream catches up
    // before a register changes.
    if (tone_stream >= 0) stream_catch_up(tone_stream);
    const u32 reg = offset % sound_registers;
    // Read before the new value is stored at the end; the cases below compare the two.
    const u8 last = board.sound_data[reg];
    switch (reg) {
    case 0x04:
        if (data == 0xef && last != 0xef) {
            play_recorded(4, 2);
        } else if (data != 0xef && last == 0xef) {
            sample_stop(4);
        }
        break;
    case 0x0c:
    case 0x0d:
    case 0x0e:
    case 0x0f: {
        const int channel = int(reg - 0x0c);
        // The channel acts when bit 0 changes. Writing 1 again does not restart the sample, and
        // writing 0 again does nothing. The sample's number comes from the register four below, so
        // that one has to be written first.
        if (bit(data, 0) && !bit(last, 0)) {
            play_recorded(channel, 2 - board.sound_data[reg - 4]);
        } else if (!bit(data, 0) && bit(last, 0)) {
            sample_stop(channel);
        }
        break;
    }
    // The tone is five cycles a second for each unit. A value of 20 at 44100 gives a step of
    // 38043, or about 100 Hz. A zero step stops the phase where it is.
    case 0x10: board.tone_step = data ? u32(data * 5 * gridlee_step_scale) : 0; break;
    case 0x11: board.tone_volume = data; break;
    default: break;
    }
    board.sound_data[reg] = data;
}

constexpr const char* gridlee_sample_names[] = {"*gridlee", "bounce1.wav", "bounce2.wav"};
constexpr SamplesInterface gridlee_samples{8, 40, gridlee_sample_names};
constexpr CustomSoundInterface gridlee_custom{.start = gridlee_sh_start};

// --- The machine --------------------------------------------------------------------------------

void firq_off(int) { cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_CLEAR); }

// Once a frame, as the beam reaches line 92.
void firq_on(int) {
    timer_arm(firq_timer, cpu_time_until_scanline(92));
    cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_ASSERT);
    // The line is held for nine tenths of a scanline, and then firq_off clears it.
    timer_arm(firq_off_timer, 0.9 * cpu_scanline_period());
}

// Runs before the reset function needs the timers: here they are only made, and
// machine_init_gridlee arms them. The random tables are built once and are not part of the saved
// state.
void machine_start_gridlee() {
    start_state("gridlee", board, board.palette_bank, board.flip, board.last_input,
                board.track_total, board.sound_data, board.tone_step, board.tone_phase,
                board.tone_volume);
    irq_timer = scanline_irq_timer("gridlee", nullptr);
    firq_off_timer = board_timer("gridlee", "firq_off", firq_off);
    firq_timer = board_timer("gridlee", "firq", firq_on);
    random_tables = make_poly17();
}

// As the machine's reset function, it puts both interrupt timers back in step with the beam.
void machine_init_gridlee() {
    scanline_irq_arm(irq_timer);
    timer_arm(firq_timer, cpu_time_until_scanline(92));
}

// clang-format off
constexpr MapRow<u8> gridlee_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,            {HANDLER_RAM, &sprite_ram}},
    {0x0800, 0x7fff, HANDLER_RAM,            {gridlee_videoram_w, &video_ram}},
    {0x9000, 0x9000, {},                     gridlee_led_w<0>},
    {0x9010, 0x9010, {},                     gridlee_led_w<1>},
    {0x9020, 0x9020, {},                     gridlee_coin_counter_w},
    {0x9070, 0x9070, {},                     gridlee_flip_w},
    {0x9200, 0x9200, {},                     gridlee_palette_select_w},
    {0x9380, 0x9380, {},                     watchdog_kick_w},
    {0x9500, 0x9501, gridlee_track_r,        {}},
    {0x9502, 0x9502, in_port_4_r,            {}},
    {0x9503, 0x9503, in_port_5_r,            {}},
    {0x9600, 0x9600, in_port_6_r,            {}},
    {0x9700, 0x9700, in_port_7_r,            HANDLER_NOP},
    {0x9820, 0x9820, gridlee_random_r,       {}},
    {0x9828, 0x993f, {},                     gridlee_sound_w},
    {0x9c00, 0x9cff, HANDLER_RAM,            {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0xa000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

void construct_gridlee(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6809, 1'250'000)->memory(gridlee_map);
    md.machine_start_fn = machine_start_gridlee;
    md.machine_reset_fn = machine_init_gridlee;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    // 2048 colours are the 64 banks of 32 that palette_init_gridlee fills from the PROMs.
    mdesc_set_palette(md, 2048, 0, palette_init_gridlee);
    mdesc_set_video(md, video_start_gridlee, video_update_gridlee);
    mdesc_add_sound(md, "", gridlee_custom);
    mdesc_add_sound(md, "", gridlee_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto trackball(u32 type, int player) {
    return port(analog(0xff, type | ipf_player(player), {.sensitivity = 20, .key_delta = 8}));
}

// The order of the first four ports matters. gridlee_track_r takes the axis as the port number and
// adds 2 for the second player, so each player's vertical port must come just before the
// horizontal one. The other four are read as ports 4 to 7 by the memory map.
constexpr auto gridlee_ports =
    join(trackball(IPT_TRACK_Y, 1), trackball(IPT_TRACK_X | IPF_REVERSE, 1),
         trackball(IPT_TRACK_Y, 2), trackball(IPT_TRACK_X | IPF_REVERSE, 2),
         port(buttons(1, {0x01}, Active::high), buttons(2, {0x02}, Active::high),
              active_high(0xfc, IPT_UNUSED)),
         port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
              active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
              dip(0x30, "Coinage",
                  {{0x20, "2 Coins/1 Credit"},
                   {0x00, "1 Coin/1 Credit", is_default},
                   {0x10, "1 Coin/2 Credits"}}),
              active_high(0xc0, IPT_UNUSED)),
         port(dip(0x03, "Bonus Life",
                  {{0x00, "8000 points"},
                   {0x01, "10000 points", is_default},
                   {0x02, "12000 points"},
                   {0x03, "14000 points"}}),
              dip(0x0c, "Lives", {{0x00, "2"}, {0x04, "3", is_default}, {0x08, "4"}, {0x0c, "5"}}),
              on_when_high(0x10, "Free Play"), on_when_high(0x20, "Cocktail"),
              on_when_high(0x40, "Reset Hall of Fame"), on_when_high(0x80, "Reset Game Data")),
         port(active_high(0x1f, IPT_UNUSED), service_mode(0x20, Active::high),
              active_high(0x40, IPT_SERVICE1), active_high(0x80, IPT_VBLANK)));

// The six program images of 0x1000 bytes fill 0xa000 to 0xffff, the ROM row of the map. The sprite
// region of 0x4000 bytes holds 256 images of 64 bytes, one for each value of a sprite's image
// byte.
constexpr auto gridlee_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<6>(REGION_TYPE_CPU1, 0xa000, 0x1000),
         unnamed_image(REGION_TYPE_GFX1, 0x4000), rom_region(REGION_TYPE_PROMS, 0x1800),
         unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x800));

constexpr GameRecord games[] = {
    {"gridlee", "", "1983", "Gridlee", "Videa", construct_gridlee, gridlee_ports, gridlee_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND},
};

}  // namespace

// A const object at namespace scope is local to its source file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable gridlee_games{games};

}  // namespace vesk
