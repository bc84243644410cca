// Avalanche: a 6502 board with a one-bit bitmap of 256 x 240 seen through five bands of coloured
// film, and a paddle. Its sound is made by the interrupt routine on two DACs: tones divided from
// the interrupt count, and noise from two shift registers.
#include "audio/pcm/dac.h"
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Draws the picture as the program writes it: each byte stored through avalnche_videoram_w becomes
// eight pixels at once, so a frame normally just copies the finished bitmap. Writes to the output
// addresses set flags in the shared board state, and avalnche_interrupt reads them to work out
// both DAC levels and to time the processor's NMI. A polarity write marks the whole picture for
// redrawing. The program ROMs have to be merged by init_avalnche before the 6502 starts, since the
// map only exposes the merged copies.
struct {
    bool attract = false;
    bool sound_disabled = false;
    bool aud0 = false;
    bool aud1 = false;
    bool picture_positive = true;  // pen 1 white on black
    u8 noise_volume = 0;
    u8 c2 = 0;
    u8 c4 = 0;
    u8 c8 = 0;
    NoiseShifter noise;
} board;

// Fields are registered one by one, the noise generator's members included, so a new field in
// board has to be added here too.
void avalnche_start_machine() {
    start_state("avalnche", board, board.attract, board.sound_disabled, board.aud0, board.aud1,
                board.picture_positive, board.noise_volume, board.c2, board.c4, board.c8,
                board.noise.sr1, board.noise.sr2, board.noise.bit);
}

// The program's ROMs hold a nibble a byte: the high nibbles at 0x8000, the low at 0xa000.
void init_avalnche() {
    // For example, 0x0a at 0x8000 + i and 0x05 at 0xa000 + i make 0xa5. The source and target
    // ranges do not overlap, so the loop never reads a byte it has already merged.
    u8* const memory = region_base(REGION_TYPE_CPU1);
    // The result is stored twice because the 6502 takes its vectors from the top of memory: the
    // copy at 0xe000 supplies them, and 0x6000 shows the same code.
    for (u32 i = 0; i < 0x2000; ++i) {
        memory[0x6000 + i] = memory[0xe000 + i] =
            u8((memory[0x8000 + i] << 4) + memory[0xa000 + i]);
    }
}

// --- The bitmap ---------------------------------------------------------------------------------

constexpr u32 picture_start = 0x200;  // the bytes below are plain RAM

void plot_byte(u32 offset) {
    const u8 data = videoram[offset];
    const int x = int(offset % 32) * 8;
    const int y = int(offset / 32);
    for (int n = 0; n < 8; ++n) {
        generic_bitmap->put_pixel(x + 7 - n, y, Machine->pens[bit(data, unsigned(n))]);
    }
}

void avalnche_videoram_w(u32 offset, u8 data) {
    if (offset >= videoram_size) return;
    videoram[offset] = data;
    if (offset >= picture_start) plot_byte(offset);
}

// Every table entry goes to black except entry 1. These two colours match picture_positive's
// initial value; set_polarity exchanges them later.
void avalnche_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    std::ranges::fill(table, 0);
    table[1] = 1;
}

constexpr OverlayPiece avalnche_overlay[] = {
    {0, 255, 16, 25, 0x20, 0xff, 0xff, 0xffff},  {0, 255, 26, 35, 0x20, 0x20, 0xff, 0xffff},
    {0, 255, 36, 44, 0xff, 0xff, 0x20, 0xffff},  {0, 255, 45, 55, 0xff, 0x80, 0x10, 0xffff},
    {0, 255, 56, 255, 0x20, 0xff, 0xff, 0xffff},
};

inline constexpr auto& avalnche_video_start = video_start_under_film<avalnche_overlay>;

void avalnche_video_update(Bitmap* bitmap, const Rectangle*) {
    // Replotting reads everything back from videoram, which is why avalnche_videoram_w stores each
    // byte before drawing it.
    if (vh_attribute_changed()) {
        for (u32 offset = picture_start; offset < videoram_size; ++offset) plot_byte(offset);
    }
    copy_generic_bitmap(bitmap, &Machine->visible_area);
}

// --- Inputs, outputs and the sound --------------------------------------------------------------

u8 avalnche_input_r(u32 offset) {
    // Only the two low address bits count, so the three ports repeat every four bytes through
    // 0x2fff, and the fourth address reads 0.
    const u32 n = offset & 3;
    return n == 3 ? 0 : u8(input_port_read(int(n)));
}

// The flag goes through vh_set_attribute, not a plain assignment, so that the next update can
// detect the change and replot the picture.
void set_polarity(bool positive) {
    vh_set_attribute(&board.picture_positive, positive);
    palette_set_color(0, positive ? 0x00 : 0xff, positive ? 0x00 : 0xff, positive ? 0x00 : 0xff);
    palette_set_color(1, positive ? 0xff : 0x00, positive ? 0xff : 0x00, positive ? 0xff : 0x00);
}

// The address picks the output and data bit 0 is its new state: writing 1 to 0x4004 sets
// sound_disabled, writing 0 there clears it. The eight outputs repeat through 0x4fff.
void avalnche_output_w(u32 offset, u8 data) {
    const bool on = bit(data, 0);
    switch (offset & 7) {
    case 0: board_led_set(0, on); break;
    case 1: board.attract = on; break;
    case 2: set_polarity(on); break;
    case 3: board_led_set(1, on); break;
    case 4: board.sound_disabled = on; break;
    case 5: board.aud1 = on; break;
    case 6: board.aud0 = on; break;
    default: board_led_set(2, on); break;
    }
}

// Six bits are kept, so the noise reaches at most 63 on its DAC, while the tones swing to 255.
void avalnche_noise_amplitude_w(u32, u8 data) { board.noise_volume = data & 0x3f; }

// 32 times a frame: the tones are the interrupt count divided by 2 and by 8, the noise steps at
// every fourth, and so does the NMI.
void avalnche_interrupt() {
    // The three counters advance together from zero. At 32 calls a frame and 60 frames a second,
    // c2 gives 960 Hz, c4 480 Hz and c8 240 Hz.
    board.c2 = (board.c2 + 1) & 1;
    board.c4 = (board.c4 + 1) & 3;
    board.c8 = (board.c8 + 1) & 7;
    // aud0 is high on every second call and aud1 on one call in eight. c8 is zero only when c2 is
    // too, so aud1 is heard only while aud0 is off.
    const bool tone = (board.aud0 && board.c2 == 0) || (board.aud1 && board.c8 == 0);
    DAC_level_w(0, !board.attract && tone ? 0xff : 0);
    // attract silences the tones but merely freezes the noise: its last bit stays, and DAC 1 holds
    // a steady level.
    if (!board.attract && board.c4 == 0) board.noise.step();
    // Despite its name, sound_disabled gates only the noise; the tones on DAC 0 ignore it.
    DAC_level_w(1, !board.sound_disabled && board.noise.bit ? board.noise_volume : 0);
    // One call in four makes eight NMIs a frame. No other interrupt is raised in this driver.
    if (board.c4 == 0) generate_interrupt(NMI_LINE, LINE_PULSE);
}

constexpr DACInterface avalnche_dac{.num = 2, .mixing_level = {100, 100}};

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> avalnche_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,      {avalnche_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x2fff, avalnche_input_r, {}},
    {0x3000, 0x3fff, {},               HANDLER_NOP},
    {0x4000, 0x4fff, {},               avalnche_output_w},
    {0x5000, 0x5fff, {},               avalnche_noise_amplitude_w},
    {0x6000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_ROM,      HANDLER_ROM},
};
// clang-format on

void construct_avalnche(MachineDescription& md) {
    // The 32 is the number of calls per frame; the tone pitches, the noise rate and the NMI rate
    // all scale with it.
    mdesc_add_cpu(md, "main", CPU_M6502, 756'000)
        ->memory(avalnche_map)
        .vblank_irq(avalnche_interrupt, 32);
    md.machine_start_fn = avalnche_start_machine;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 255});
    mdesc_set_palette(md, 2 + 32768, 2 + 32768, avalnche_init_palette);
    mdesc_set_video(md, avalnche_video_start, avalnche_video_update);

    mdesc_add_sound(md, "dac", avalnche_dac);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto avalnche_ports = join(
    port(active_high(0x03, IPT_UNKNOWN),
         dip(0x0c, "Coinage", {{0x08, "2 Coins/1 Credit"}, {0x04, "1 Coin/1 Credit", is_default},
                               {0x0c, "1 Coin/2 Credits"}, {0x00, "Free Play"}}),
         dip(0x30, "Language", {{0x00, "English", is_default}, {0x30, "German"}, {0x20, "French"},
                                {0x10, "Spanish"}}),
         active_high(0x40, IPT_START2), active_high(0x80, IPT_START1)),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         dip(0x04, "Allow Extended Play", {{0x00, "No"}, {0x04, "Yes", is_default}}),
         dip(0x08, "Lives/Extended Play", {{0x00, "3/450 points", is_default},
                                           {0x08, "5/750 points"}}),
         active_low(0x10, IPT_UNKNOWN), board_toggle(0x20, "Service Mode", Active::high),
         active_high(0x40, IPT_BUTTON1), active_low(0x80, IPT_VBLANK)),
    port(analog(0xff, IPT_PADDLE,
                {.rest = 0x80, .min = 0x40, .max = 0xb7, .sensitivity = 50, .key_delta = 10})));

// Each high-nibble ROM has its partner 0x2000 higher: 0x8800 pairs with 0xa800 and appears merged
// at 0x6800 and 0xe800. The pair at 0x9800 and 0xb800 holds the processor's vectors.
constexpr auto avalnche_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("30612.d2", 0x8800, 0x0800),
    rom_load("30613.e2", 0x9000, 0x0800),
    rom_load("30611.c2", 0x9800, 0x0800),
    rom_load("30615.d3", 0xa800, 0x0800),
    rom_load("30616.e3", 0xb000, 0x0800),
    rom_load("30614.c3", 0xb800, 0x0800));

constexpr GameRecord games[] = {
    {"avalnche", "", "1978", "Avalanche", "Atari", construct_avalnche, avalnche_ports,
     avalnche_roms, ORIENT_ROT0, init_avalnche},
};
// clang-format on

}  // namespace

extern const GameTable avalnche_games{games};

}  // namespace vesk
