// Technos's Block Out: a 68000 and a Z80 with a YM2151 and an OKIM6295, and no tiles or sprites:
// two planes of 8-bit pixels, the second showing where the first is 0 in the palette's second
// half, under a one-bit overlay drawn in a colour of its own.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "video/generic.h"
#include "video/palette.h"

namespace vesk {
namespace {

// The 68000 writes two pixel planes, an overlay and palette words, and the planes are composed
// into a kept bitmap as they are written rather than once a frame. A plane write that changes a
// word repaints its two pixels there; the frame update copies the bitmap and lays the overlay over
// the copy. Because the bitmap is derived from video RAM, it is painted whole at the start and
// after a state is loaded. Sound commands go the other way, through a latch and an NMI to the Z80.
constexpr int sound_cpu = 1;
// The mapped 0x40000 bytes are 0x20000 words, so each plane has exactly half. Adding this to a
// plane-A index gives the plane-B word for the same two pixels.
constexpr u32 plane_b = 0x10000;  // words into the video RAM
// The first colour past the 512 of palette RAM, which is why the machine asks for 513.
constexpr u32 front_pen = 512;

MappedRam<u16> videoram;       // plane A, then plane B: 256 words a line, two pixels a word
// 64 words by 256 lines fill the mapped 0x8000 bytes exactly.
MappedRam<u16> frontvideoram;  // the overlay: 64 words a line, one bit a pixel, bit 7 leftmost
MappedRam<u16> palette_words;

// The whole word is kept so that a write of one byte can be merged with the other.
struct {
    u16 front_color = 0;
} video;

// Runs twice a frame, and the loop counts of 1 and 0 give interrupt levels 5 and 6. A different
// number of calls would change the levels raised.
void blockout_interrupt() { cpu_set_irq_line(0, 6 - cpu_getiloops(), LINE_HOLD); }

constexpr SoundCommand blockout_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

void blockout_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    // The command is the low byte; a write to the high byte alone sends nothing and raises no NMI.
    if (accessing_low_byte(mem_mask)) command_w<blockout_command>(0, u8(data));
}

void blockout_ym2151_irq(int state) {
    // A vector of 0xff is the opcode of RST 38h, which a Z80 in interrupt mode 0 would execute.
    cpu_set_irq_line_with_vector(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR, 0xff);
}

// Each nibble through weights of 14, 31, 67 and 143.
u8 weighted(u16 nibble) {
    // The weights add up to 255, so the sum always fits a byte. A nibble of 5 gives 14 + 67 = 81.
    return u8(14 * bit(nibble, 0) + 31 * bit(nibble, 1) + 67 * bit(nibble, 2) +
              143 * bit(nibble, 3));
}

// Red is the low nibble, then green, then blue; the top four bits are ignored. A word of 0x0f05
// gives red 81, green 0 and blue 255.
void set_color(u32 color, u16 word) {
    palette_set_color(color, weighted(word & 15), weighted((word >> 4) & 15),
                      weighted((word >> 8) & 15));
}

void blockout_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(palette_words[offset], data, mem_mask);
    // The colour is made from the merged word, not from data, since a byte write carries only part
    // of it.
    set_color(offset & 0x1ff, palette_words[offset]);
}

void blockout_frontcolor_w(u32, u16 data, u16 mem_mask) {
    combine_data(video.front_color, data, mem_mask);
    set_color(front_pen, video.front_color);
}

// The pixel pair of a plane-A word, from both planes: a plane-A pen of 0 shows plane B's pen in
// the palette's second half. Lines outside the visible area are stored but never shown.
void repaint(u32 index) {
    // A line holds 256 words, or 512 pixels, of which the screen shows the first 320.
    const int x = int(index & 0xff) * 2;
    const int y = int(index >> 8) & 0xff;
    const Rectangle& area = Machine->visible_area;
    // The two pixels are drawn together or not at all, so the second must fit as well.
    if (y < area.min_y || y > area.max_y || x < area.min_x || x + 1 > area.max_x) return;
    const u16 a = videoram[index];
    const u16 b = videoram[plane_b + index];
    const std::span<const u32> pens = Machine->pens;
    // The high byte is the left pixel. With a = 0x0012 and b = 0x0734, the left one falls through
    // to pen 7 + 256 = 263 and the right one is pen 18.
    generic_bitmap->put_pixel(x, y, pens[(a >> 8) ? u32(a >> 8) : (b >> 8) + 256u]);
    generic_bitmap->put_pixel(x + 1, y, pens[(a & 0xff) ? u32(a & 0xff) : (b & 0xffu) + 256u]);
}

void repaint_all() {
    // Counting over plane A is enough, as repaint reads the matching word of plane B itself.
    for (u32 index = 0; index < plane_b; ++index) repaint(index);
}

void blockout_videoram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = videoram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) repaint(offset & (plane_b - 1));
}

// The composed planes outlast the frame; a loaded state paints them afresh.
bool blockout_video_start() {
    start_state("blockout", video, video.front_color);
    // The bitmap has to exist before repaint_all can draw into it.
    if (!plain_bitmap_video_start()) return false;
    ss_register_postload_func(repaint_all);
    repaint_all();
    return true;
}

// The overlay on top: 40 words of each line's 64 cover the 320 pixels.
void blockout_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The overlay is drawn on the frame's copy, never on the kept bitmap, so overlay bits that are
    // cleared uncover the planes without a repaint.
    copy_generic_bitmap(bitmap, clip);
    const u32 front = Machine->pens[front_pen];
    for (int y = clip->min_y; y <= clip->max_y; ++y) {
        for (int x = 0; x < 320; x += 8) {
            // At y = 10 and x = 24 this is word 640 + 3 = 643.
            const u16 bits = frontvideoram[64 * u32(y & 0xff) + u32(x / 8)];
            if (!bits) continue;
            for (int k = 0; k < 8; ++k) {
                const int px = x + k;
                // Only the low byte holds pixels. The loop steps through whole words from x = 0
                // whatever the clip, so each pixel is tested against its sides.
                if (bit(bits, 7 - k) && px >= clip->min_x && px <= clip->max_x) {
                    bitmap->put_pixel(px, y, front);
                }
            }
        }
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> blockout_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x100001, in_port_0_word_r, {}},
    {0x100002, 0x100003, in_port_1_word_r, {}},
    {0x100004, 0x100005, in_port_2_word_r, {}},
    {0x100006, 0x100007, in_port_3_word_r, {}},
    {0x100008, 0x100009, in_port_4_word_r, {}},
    {0x100014, 0x100015, {},               blockout_sound_cmd_w},
    {0x100016, 0x100017, {},               HANDLER_NOP},
    {0x180000, 0x1bffff, HANDLER_RAM,      {blockout_videoram_w, &videoram}},
    {0x1d4000, 0x1dffff, HANDLER_RAM,      HANDLER_RAM},
    {0x1f4000, 0x1fffff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x207fff, HANDLER_RAM,      {HANDLER_RAM, &frontvideoram}},
    {0x208000, 0x21ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x280002, 0x280003, {},               blockout_frontcolor_w},
    {0x280200, 0x2805ff, HANDLER_RAM,      {blockout_paletteram_w, &palette_words}},
};

// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

// The chip runs from the same clock as the Z80, whose IRQ its handler drives.
constexpr YM2151Interface blockout_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(60, 60)},
    .irq_handler = {blockout_ym2151_irq},
};

constexpr OKIM6295Interface blockout_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

void construct_blockout(MachineDescription& md) {
    // The 2 is the number of interrupts a frame that blockout_interrupt derives its levels from.
    mdesc_add_cpu(md, "main", CPU_M68000, 8'760'000)
        ->memory(blockout_map)
        .vblank_irq(blockout_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(technos_sound_map);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    mdesc_set_palette(md, 513, 0);
    mdesc_set_video(md, blockout_video_start, blockout_video_update);
    mdesc_add_sound(md, "ym", blockout_ym2151);
    mdesc_add_sound(md, "oki", blockout_okim6295);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    // Both players use the same bits, with the start button on the top one; one further button
    // each sits in last_port.
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                active_low(0x10, IPT_BUTTON4 | ipf_player(n)),
                active_low(0x20, IPT_BUTTON2 | ipf_player(n)),
                active_low(0x40, IPT_BUTTON3 | ipf_player(n)),
                active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto common_ports = join(
    player(1), player(2),
    port(active_low(0x01, IPT_UNKNOWN), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN3), active_low(0xf0, IPT_UNKNOWN)),
    port(unknown_settings<0x03>("Coinage", 0x03), off_on(Active::low, 0x04, "Unknown"),
         off_on(Active::low, 0x08, "Unknown"), on_when_low(0x10, "1 Coin to Continue"),
         on_when_low(0x20, "Demo Sounds", is_default), off_on(Active::low, 0x40, "Unknown"),
         off_on(Active::low, 0x80, "Unknown")));

// The fifth and last port, where the sets differ: the button on the top two bits is the template
// argument, and switch 0x04 is named only when rotate_switch is true.
template <u32 Button>
constexpr auto last_port(bool rotate_switch) {
    return port(unknown_settings<0x03>("Difficulty", 0x03),
                rotate_switch ? unknown_settings<0x04>("Rotate Buttons", 0x04)
                              : unknown_settings<0x04>("Unknown", 0x04),
                off_on(Active::low, 0x08, "Unknown"), off_on(Active::low, 0x10, "Unknown"),
                off_on(Active::low, 0x20, "Unknown"),
                active_low(0x40, Button | ipf_player(1)), active_low(0x80, Button | ipf_player(2)));
}

constexpr auto blockout_ports = join(common_ports, last_port<IPT_BUTTON1>(true));
constexpr auto blckoutj_ports = join(common_ports, last_port<IPT_BUTTON4>(false));
// clang-format on

constexpr auto board_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("bo29e3-0.bin", 0, 0x8000),
         rom_image(REGION_TYPE_SOUND1, "bo29e2-0.bin", 0x20000),
         rom_image(REGION_TYPE_PROMS, "mb7114h.25", 0x100));

constexpr auto program(const char* even, const char* odd) {
    // The two ROMs supply alternate bytes. The 68000 is big-endian, so the even one holds the high
    // half of each word.
    return join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {even, odd}));
}

constexpr auto blockout_roms = join(program("bo29a0-2.bin", "bo29a1-2.bin"), board_roms);
constexpr auto blckout2_roms = join(program("29a0", "29a1"), board_roms);
constexpr auto blckoutj_roms = join(program("2.bin", "1.bin"), board_roms);

// --- Games --------------------------------------------------------------------------------------

constexpr const char* makers = "Technos + California Dreams";

constexpr GameRecord blockout{"blockout",     "",
                              "1989",         "Block Out (set 1)",
                              makers,         construct_blockout,
                              blockout_ports, blockout_roms,
                              ORIENT_ROT0};

// Both clones bring their own program pair; the Japanese one also has its own ports.
constexpr GameRecord games[] = {
    blockout,
    clone_of(blockout, "blckout2", "Block Out (set 2)", {.rom_list = blckout2_roms}),
    clone_of(blockout, "blckoutj", "Block Out (Japan)",
             {.input_port_list = blckoutj_ports, .rom_list = blckoutj_roms}),
};

}  // namespace

// A const at namespace scope is local to its source file unless declared extern, so the word is
// needed for the table to be reached from elsewhere.
extern const GameTable blockout_games{games};

}  // namespace vesk
