// Meadows' Dead Eye board, and Gypsy Juggler on it: a Signetics 2650 shows 32 x 30 one-bit
// characters and four one-bit sprites of 16 x 16 under a coloured film, and a second 2650 plays a
// DAC and two counters that divide a clock into square waves.
#include "audio/mixer.h"
#include "audio/pcm/dac.h"
#include "cpu/s2650/s2650.h"
#include "drivers/driver.h"
#include "video/artwork.h"

namespace vesk {
namespace {

constexpr int columns = 32;
constexpr int rows = 30;
constexpr int sprite_count = 4;

// Positions are kept as screen coordinates, already corrected by meadows_sprite_w(), and may be
// negative. The "before" fields hold the register values that meadows_sound_update() last acted
// on, which is how it tells which counter to set again.
struct {
    std::array<int, sprite_count> sprite_x{};
    std::array<int, sprite_count> sprite_y{};
    std::array<u8, sprite_count> sprite_code{};  // bits 0-3 the image; any of bits 5-7 mirror it
    u8 latch = 0;                                // from the game CPU to the sound CPU
    int vblank_mark = 0;                         // the CPU's cycle total at the last blank
    bool main_sense = false;
    bool sound_sense = false;
    bool coin = false;
    // The sound.
    u8 counter1_latch = 0;  // bits 0-3 an inverted preset, bits 4-7 the amplitude
    u8 counter2_latch = 0;  // an inverted preset
    u8 enable = 0;          // counter 2's divider, counter 2 on, DAC on, counter 1's amplitude on
    u8 dac_latch = 0;
    bool dac_enabled = false;
    u8 counter1_before = 0;
    u8 counter2_before = 0;
    u8 enable_before = 0;
    // These keep the last frequency while a counter is stopped, so the voice is only turned down
    // and its pitch does not jump.
    int counter1_frequency = 1000;
    int counter2_frequency = 1000;
} board;

// The two voices' channels are made by the sound's start.
int first_voice = NO_CHANNEL;

// first_voice is left out: it is a mixer channel handed out at the sound's start, which has no
// meaning in another run.
void machine_start_meadows() {
    start_state("meadows", board, board.sprite_x, board.sprite_y, board.sprite_code, board.latch,
                board.vblank_mark, board.main_sense, board.sound_sense, board.coin,
                board.counter1_latch, board.counter2_latch, board.enable, board.dac_latch,
                board.dac_enabled, board.counter1_before, board.counter2_before,
                board.enable_before, board.counter1_frequency, board.counter2_frequency);
}

// --- The sprites --------------------------------------------------------------------------------

// Background cells under a sprite's square, rounding towards zero as the board's program does.
void mark_cells_under(int n) {
    const int x = board.sprite_x[size_t(n)];
    const int y = board.sprite_y[size_t(n)];
    // A 16-pixel sprite touches two cells each way when aligned and three when not. At x = 16 the
    // columns run from 2 to 23 / 8 + 1 = 3; at x = 20 from 2 to 27 / 8 + 1 = 4.
    for (int row = y / 8; row <= (y + 7) / 8 + 1; ++row) {
        for (int column = x / 8; column <= (x + 7) / 8 + 1; ++column) {
            // Sprites may hang over an edge, with x from -18 to 237 and y from -14 to 241, so
            // cells outside the map have to be skipped before the index is formed.
            if (row < 0 || row >= rows || column < 0 || column >= columns) continue;
            videoram_dirty[size_t(row * columns + column)] = 1;
        }
    }
}

// Offsets 0-3 set the sprites' x, 4-7 their y, 8-11 their codes.
void meadows_sprite_w(u32 offset, u8 data) {
    // The map sends 16 addresses here, and the last four have no register.
    if (offset >= 12) return;
    const int n = int(offset & 3);
    const int field = int(offset / 4);
    // The registers run ahead of the screen by 18 pixels across and 14 down: a written 18 is x =
    // 0, and a written 0 is x = -18, just off the left edge. The value is an int because it can go
    // below zero.
    const int value = field == 0 ? data - 18 : field == 1 ? data - 14 : data;
    const int now = field == 0   ? board.sprite_x[size_t(n)]
                    : field == 1 ? board.sprite_y[size_t(n)]
                                 : board.sprite_code[size_t(n)];
    if (value == now) return;
    // The cells are worked out from the stored position, so they must be marked before the new one
    // is stored.
    mark_cells_under(n);
    if (field == 0) board.sprite_x[size_t(n)] = value;
    if (field == 1) board.sprite_y[size_t(n)] = value;
    if (field == 2) board.sprite_code[size_t(n)] = data;
}

void meadows_videoram_w(u32 offset, u8 data) {
    // Writing the same character again leaves its cell unmarked and saves a redraw. The map gives
    // this RAM 0x400 bytes, of which the first 960 are the cells that the update draws.
    if (offset >= videoram_size || videoram[offset] == data) return;
    videoram[offset] = data;
    videoram_dirty[offset] = 1;
}

// --- The game CPU's hardware --------------------------------------------------------------------

u8 reversed(u8 value) {
    u8 result = 0;
    // Bit 0 is taken first and is pushed up by the seven that follow, so it ends as bit 7: 0x06
    // gives 0x60.
    for (int n = 0; n < 8; ++n) result = u8(result << 1 | bit(value, n));
    return result;
}

// A counter of the CPU's cycles since the vertical blank, read with its bits reversed. It counts
// from the CPU's total, so that it runs on through the whole frame rather than starting again
// wherever the scheduler begins a slice.
u8 meadows_cycle_counter() { return reversed(u8(cpu_gettotalcycles() - u32(board.vblank_mark))); }

// Port 3, the coin switch, is not among these reads: the program learns of a coin through the
// interrupt.
u8 meadows_hardware_r(u32 offset) {
    switch (offset & 3) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    // At 625 kHz and 60 frames a second a frame has about 10,416 cycles, so these eight bits wrap
    // some 40 times between blanks.
    case 2: return meadows_cycle_counter();
    default: return u8(input_port_read(2));
    }
}

// Only offset 0 has an effect here; 1 and 2 are just logged. The latch raises no interrupt on the
// sound CPU, which has to poll it through meadows_sound_r().
void meadows_hardware_w(u32 offset, u8 data) {
    if (offset == 0) {
        if (data == board.latch) return;
        error_log_printf("meadows_hardware_w %d $%02x\n", 0, data);
        board.latch = data;
    } else if (offset <= 2) {
        error_log_printf("meadows_hardware_w %d $%02x\n", int(offset), data);
    }
}

// A coin gives one interrupt, in the frame in which it drops.
void meadows_interrupt() {
    // This must be read in the game CPU's own interrupt, once a frame, for it is the zero that
    // meadows_cycle_counter() counts from.
    board.vblank_mark = int(cpu_gettotalcycles());
    // SENSE is a level that flips at each blank, so the program sees a full cycle every two
    // frames.
    board.main_sense = !board.main_sense;
    cpu_set_irq_line(0, S2650_LINE_SENSE, board.main_sense ? LINE_ASSERT : LINE_CLEAR);
    // The flag remembers that the coin was already reported. A switch held for ten frames gives
    // one interrupt, and only a frame in which it reads open arms the next.
    if (!bit(input_port_read(3), 0)) {
        board.coin = false;
    } else if (!board.coin) {
        board.coin = true;
        cpu_set_irq_line_with_vector(0, S2650_LINE_IRQ, LINE_PULSE, 0x82);
    }
}

// --- The sound ----------------------------------------------------------------------------------

constexpr int sound_cpu = 1;
// One low and one high sample make a whole period of a square wave, so the channel has to run at
// twice the tone's frequency.
constexpr std::array<i8, 2> voice_wave = {-120, 120};

void meadows_sound_interrupt() {
    board.sound_sense = !board.sound_sense;
    cpu_set_irq_line(sound_cpu, S2650_LINE_SENSE, board.sound_sense ? LINE_ASSERT : LINE_CLEAR);
}

// The value is latched even while the DAC is off, so that meadows_sound_update() can put it out
// when the enable bit comes on.
void meadows_dac_w(u8 value) {
    board.dac_latch = value;
    DAC_level_w(0, board.dac_enabled ? value : 0);
}

void sound_voice(int voice, int frequency, int amplitude) {
    // Register writes may come without voices, before the start or after the stop; the registers
    // still keep their values then.
    if (first_voice == NO_CHANNEL) return;
    mixer_set_channel_frequency(first_voice + voice, 2 * frequency);
    // Amplitudes of 0-255 become a volume of 0-100, rounded down: counter 2's 160 gives 62.
    mixer_set_channel_volume(first_voice + voice, amplitude * 100 / 255);
}

void meadows_sound_update() {
    // The enable register has bits for both counters and the DAC, so a change in it sets all three
    // again, even those whose own latch is the same.
    const bool enable_changed = board.enable != board.enable_before;
    if (board.counter1_latch != board.counter1_before || enable_changed) {
        // A latch of 0xa5 inverts to a preset of 10, and 19531 / 11 gives 1775 Hz. Its high
        // nibble, moved down one bit and masked, is an amplitude of 0x50 = 80.
        const int preset = (board.counter1_latch ^ 0xff) & 0x0f;
        int amplitude = 0;
        // A low nibble of 0xf inverts to 0 and stops the counter: the amplitude stays 0 whatever
        // the enable bit and the flag say, and the old frequency is kept.
        if (preset != 0) {
            board.counter1_frequency = 19531 / (preset + 1);
            // Two sources add up without overlapping: the latch's nibble in bits 3-6, if enabled,
            // and the CPU's flag output in bit 7. The flag is sampled at this moment, so it counts
            // as it stood at the write that led here.
            amplitude = (bit(board.enable, 3) ? (board.counter1_latch >> 1) & 0x78 : 0) |
                        (s2650_get_flag() ? 0x80 : 0);
        }
        error_log_printf("meadows ctr1 channel #%d preset:%3d freq:%5d amp:%d\n", first_voice,
                         preset, board.counter1_frequency, amplitude);
        sound_voice(0, board.counter1_frequency, amplitude);
    }
    if (board.counter2_latch != board.counter2_before || enable_changed) {
        const int preset = board.counter2_latch ^ 0xff;
        int amplitude = 0;
        // A latch of 0xff is a preset of 0, which stops this counter as it does the other.
        if (board.counter2_latch != 0xff) {
            const int frequency = 156250 / (preset + 1);
            // Enable bit 0 chooses between dividing by 2 and by 4. A latch of 0x00 is a preset of
            // 255: 156250 / 256 gives 610, heard as 305 Hz or 152 Hz.
            board.counter2_frequency = bit(board.enable, 0) ? frequency / 2 : frequency / 4;
            amplitude = bit(board.enable, 1) ? 160 : 0;
        }
        error_log_printf("meadows ctr2 channel #%d preset:%3d freq:%5d amp:%d\n", first_voice + 1,
                         preset, board.counter2_frequency, amplitude);
        sound_voice(1, board.counter2_frequency, amplitude);
    }
    if (enable_changed) {
        board.dac_enabled = bit(board.enable, 2);
        DAC_level_w(0, board.dac_enabled ? board.dac_latch : 0);
    }
    // These copies come last, after all the comparisons; made earlier they would hide a change
    // from the steps that follow.
    board.counter1_before = board.counter1_latch;
    board.counter2_before = board.counter2_latch;
    board.enable_before = board.enable;
}

u8 meadows_sound_r(u32 offset) { return offset == 0 ? board.latch : 0; }

void meadows_sound_w(u32 offset, u8 data) {
    switch (offset & 3) {
    // The DAC is wired inverted, so a written 0x00 is the full level 255 and 0xff is silence. It
    // returns at once because the counters do not depend on it.
    case 0: meadows_dac_w(data ^ 0xff); return;
    case 1:
        // A write that changes nothing returns before the update, so a program that repeats a
        // value does not touch the voice again.
        if (data == board.counter1_latch) return;
        error_log_printf("sound_w ctr1 preset $%x amp %d\n", data & 15, data >> 4);
        board.counter1_latch = data;
        break;
    case 2:
        if (data == board.counter2_latch) return;
        error_log_printf("sound_w ctr2 preset $%02x\n", data);
        board.counter2_latch = data;
        break;
    default:
        if (data == board.enable) return;
        error_log_printf("sound_w enable ctr2/2:%d ctr2:%d dac:%d ctr1:%d\n", bit(data, 0),
                         bit(data, 1), bit(data, 2), bit(data, 3));
        board.enable = data;
        break;
    }
    meadows_sound_update();
}

// Fails when the mixer has no two channels left.
bool meadows_sh_start(const SoundSlot&) {
    constexpr int levels[] = {255, 255};
    first_voice = mixer_alloc_channels(levels);
    if (first_voice == NO_CHANNEL) return false;
    // Both voices loop from the start at volume 0. After this the sound code only changes their
    // frequency and volume and never has to start a sample in step with a register.
    for (const int voice : {0, 1}) {
        mixer_set_channel_volume(first_voice + voice, 0);
        mixer_start_sample_8(first_voice + voice, voice_wave, 1000, true);
    }
    return true;
}

void meadows_sh_stop() {
    if (first_voice == NO_CHANNEL) return;
    for (const int voice : {0, 1}) mixer_stop_channel(first_voice + voice);
    // Clearing the number makes sound_voice() and a second stop do nothing, rather than act on
    // channels that are no longer ours.
    first_voice = NO_CHANNEL;
}

constexpr CustomSoundInterface meadows_sound{.start = meadows_sh_start, .stop = meadows_sh_stop};
constexpr DACInterface meadows_dac{.num = 1, .mixing_level = {100}};

// --- Video --------------------------------------------------------------------------------------

constexpr int overlay_first_pen = 2;

constexpr OverlayPiece deadeye_overlay[] = {
    {0, 255, 0, 31, 0x40, 0xc0, 0x20},     {0, 255, 32, 63, 0xc0, 0x40, 0x40},
    {0, 255, 64, 87, 0x20, 0xa0, 0xc0},    {0, 7, 88, 207, 0x20, 0xa0, 0xc0},
    {248, 255, 88, 207, 0x20, 0xa0, 0xc0}, {0, 255, 208, 239, 0xc0, 0x40, 0x40},
};

// Gypsy Juggler's film has a green strip over lines 32-39 of the red band 32-63. The strips are
// cut to meet, each line under one film: gels laid over one another would darken both.
constexpr OverlayPiece gypsyjug_overlay[] = {
    {0, 255, 0, 31, 0x40, 0xc0, 0x20},    {0, 255, 32, 39, 0x40, 0xc0, 0x20},
    {0, 255, 40, 63, 0xc0, 0x40, 0x40},   {0, 255, 64, 87, 0x20, 0xa0, 0xc0},
    {0, 7, 88, 207, 0x20, 0xa0, 0xc0},    {248, 255, 88, 207, 0x20, 0xa0, 0xc0},
    {0, 255, 208, 239, 0x20, 0xa0, 0xc0},
};

// Colour code 1 is black and white; the film's pens follow.
void palette_init_meadows(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    std::ranges::fill(table, 0);
    // The table has two entries a colour code, so entry 3 is the set pixel of code 1. Everything
    // on this board is drawn in code 1; code 0 would be black on black.
    table[3] = 1;
}

// The film is a template argument, so each game gets a plain function without parameters, as the
// machine description wants. The film must therefore be an object with static storage.
template <const auto& Overlay>
bool video_start_meadows() {
    if (!video_start_generic()) return false;
    artwork_build_overlay(Overlay, overlay_first_pen);
    return true;
}

constexpr auto video_start_deadeye = video_start_meadows<deadeye_overlay>;
constexpr auto video_start_gypsyjug = video_start_meadows<gypsyjug_overlay>;

// Every sprite is drawn in every frame, over the whole background: a sprite that stands still
// must not vanish.
void video_update_meadows(Bitmap* bitmap, const Rectangle*) {
    const bool all = vh_attribute_changed();
    const Rectangle& visible = Machine->visible_area;
    for (int cell = 0; cell < columns * rows; ++cell) {
        if (!all && !videoram_dirty[size_t(cell)]) continue;
        videoram_dirty[size_t(cell)] = 0;
        // The characters number 128, so bit 7 of the video RAM byte has no effect on the picture.
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[cell] & 0x7f, 1, false, false,
                8 * (cell % columns), 8 * (cell / columns), &visible, DRAW_OPAQUE);
    }
    copy_generic_bitmap(bitmap, &visible);
    for (size_t n = 0; n < sprite_count; ++n) {
        const u8 code = board.sprite_code[n];
        // Each sprite has its own graphics set, numbered after the characters' set 0. Pen 0 is
        // left out, so the background shows through, and a later sprite covers an earlier one.
        // They go onto the final bitmap, so generic_bitmap keeps only characters.
        drawgfx(bitmap, Machine->gfx[1 + n], code & 0x0f, 1, (code >> 5) != 0, false,
                board.sprite_x[n], board.sprite_y[n], &visible, DRAW_PEN, 0);
    }
}

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> meadows_map[] = {
    {0x0000, 0x0bff, HANDLER_ROM,        HANDLER_ROM},
    {0x0c00, 0x0c03, meadows_hardware_r, meadows_hardware_w},
    {0x0d00, 0x0d0f, {},                 meadows_sprite_w},
    {0x0e00, 0x0eff, HANDLER_RAM,        HANDLER_RAM},
    {0x1000, 0x1bff, HANDLER_ROM,        HANDLER_ROM},
    {0x1c00, 0x1fff, HANDLER_RAM,        {meadows_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> meadows_sound_map[] = {
    {0x0000, 0x0bff, HANDLER_ROM,     HANDLER_ROM},
    {0x0c00, 0x0c03, meadows_sound_r, meadows_sound_w},
    {0x0e00, 0x0eff, HANDLER_RAM,     HANDLER_RAM},
};
// clang-format on

constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 128,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

// An image takes 32 bytes, two a line, so a 0x400 region holds 32; the sprite code's four bits
// reach the first 16.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 32,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(0, 16),
    .y_offset = steps(0, 16, 16),
    .element_increment = 256,
};

// The order matters: the update takes entry 0 for characters and entry 1 + n for sprite n.
constexpr GraphicsDecodeEntry meadows_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 4}, {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 4},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 4},    {REGION_TYPE_GFX4, 0, &sprite_layout, 0, 4},
    {REGION_TYPE_GFX5, 0, &sprite_layout, 0, 4},
};

constexpr int meadows_clock = 625'000;

void construct_deadeye(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_S2650, meadows_clock)
        ->memory(meadows_map)
        .vblank_irq(meadows_interrupt);
    mdesc_add_cpu(md, "audio", CPU_S2650 | CPU_FLAG_AUDIO, meadows_clock)
        ->memory(meadows_sound_map)
        .timed_irq(meadows_sound_interrupt, 38);
    md.machine_start_fn = machine_start_meadows;

    mdesc_set_timing(md, 60, 2500);
    // The two CPUs take turns ten times a frame. As the sound CPU polls the latch, this bounds how
    // late it can notice a new command.
    md.slices_per_frame = 10;
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 240, {0, 255, 16, 239});
    md.gfx_decode_list = meadows_graphics;
    mdesc_set_palette(md, 0x8002, 0x8002, palette_init_meadows);
    mdesc_set_video(md, video_start_deadeye, video_update_meadows);

    mdesc_add_sound(md, "dac", meadows_dac);
    mdesc_add_sound(md, "counters", meadows_sound);
}

void construct_gypsyjug(MachineDescription& md) {
    construct_deadeye(md);
    // This has to come after construct_deadeye(), which sets the other film's start.
    md.video_start_fn = video_start_gypsyjug;
}

// The second sprite is a copy of the first; the last two are a ball, drawn by the program's
// init in every image.
void init_gypsyjug() {
    const std::span<const u8> first = region_bytes(REGION_TYPE_GFX2);
    const std::span<u8> second = region_bytes(REGION_TYPE_GFX3);
    // The shorter of the two regions sets the length, so neither is overrun.
    std::copy_n(first.begin(), std::min(first.size(), second.size()), second.begin());
    constexpr u16 ball[4] = {0x0180, 0x03c0, 0x03c0, 0x0180};
    const std::span<u8> third = region_bytes(REGION_TYPE_GFX4);
    const std::span<u8> fourth = region_bytes(REGION_TYPE_GFX5);
    // The step is one whole image of 32 bytes, and a remainder at the end of the region is left
    // alone.
    for (size_t image = 0; image + 32 <= third.size(); image += 32) {
        for (const std::span<u8> sprites : {third, fourth}) {
            if (image + 32 > sprites.size()) continue;
            // 24 bytes are the twelve empty lines above the ball, which fills the last four lines
            // of the image, at most four pixels wide in columns 6-9.
            std::fill_n(sprites.begin() + long(image), 24, u8{0});
            for (size_t row = 0; row < 4; ++row) {
                // The left half of a line comes first: 0x0180 is stored as 0x01, 0x80, the two
                // middle pixels.
                sprites[image + 24 + 2 * row] = u8(ball[row] >> 8);
                sprites[image + 25 + 2 * row] = u8(ball[row]);
            }
        }
    }
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto meadows_ports = join(
    port(buttons(1, {0x01}), active_low(0x02, IPT_START1), active_low(0xfc, IPT_UNKNOWN)),
    port(analog(0xff, IPT_AD_STICK_X,
                {.rest = 0x80, .min = 0x10, .max = 0xf0, .sensitivity = 100, .key_delta = 10})),
    port(dip(0x07, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"},
                             {0x04, "6"}, {0x05, "7"}, {0x06, "8"}, {0x07, "9"}}),
         dip(0x18, "Coinage", {{0x10, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0x08, "1 Coin/2 Credits"}, {0x18, "Free Play"}}),
         dip(0x20, "Demo Sounds?", {{0x00, "Off"}, {0x20, "On", is_default}}),
         dip(0xc0, "Bonus Life", {{0x40, "5000", is_default}, {0x80, "15000"}, {0xc0, "35000"},
                                  {0x00, "None"}})),
    port(active_high(0x01, IPT_COIN1), active_high(0x8e, IPT_UNUSED)));
// clang-format on

constexpr auto sprite_regions = join(unnamed_image(REGION_TYPE_GFX1, 0x400, REGIONFLAG_DISPOSE),
                                     unnamed_image(REGION_TYPE_GFX2, 0x400, REGIONFLAG_DISPOSE),
                                     unnamed_image(REGION_TYPE_GFX3, 0x400, REGIONFLAG_DISPOSE),
                                     rom_region(REGION_TYPE_GFX4, 0x400, REGIONFLAG_DISPOSE),
                                     rom_region(REGION_TYPE_GFX5, 0x400, REGIONFLAG_DISPOSE));

// The program's two pieces leave 0x0c00-0x0fff free, where the map puts the hardware, the sprites
// and the RAM.
constexpr auto deadeye_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<3>(REGION_TYPE_CPU1, 0x0000, 0x400),
    unnamed_series<3>(REGION_TYPE_CPU1, 0x1000, 0x400, 4), sprite_regions,
    rom_region(REGION_TYPE_CPU2, 0x8000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x400));

// The regions of the last three sprites are only reserved here, with no ROM loaded;
// init_gypsyjug() fills them.
constexpr auto gypsyjug_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<3>(REGION_TYPE_CPU1, 0x0000, 0x400),
         unnamed_series<2>(REGION_TYPE_CPU1, 0x1000, 0x400, 4),
         unnamed_image(REGION_TYPE_GFX1, 0x400, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x400, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX3, 0x400, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX4, 0x400, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX5, 0x400, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_CPU2, 0x8000), unnamed_series<3>(REGION_TYPE_CPU2, 0, 0x400));

constexpr GameRecord games[] = {
    {"deadeye", "", "1978", "Dead Eye", "Meadows", construct_deadeye, meadows_ports, deadeye_roms,
     ORIENT_ROT0},
    {"gypsyjug", "", "1978", "Gypsy Juggler", "Meadows", construct_gypsyjug, meadows_ports,
     gypsyjug_roms, ORIENT_ROT0, init_gypsyjug},
};

}  // namespace

// Without extern a const object would be local to this source file, and the table could not be
// linked from elsewhere.
extern const GameTable meadows_games{games};

}  // namespace vesk
