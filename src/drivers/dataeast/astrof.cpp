// Data East's Astro Fighter board: one 6502 and 8 KB of video RAM, one bit a pixel, each byte of
// which takes the colour that a latch holds when it is written. A 32-byte PROM gives the colours,
// from one half or the other. Astro Fighter's sounds are recorded samples that the user supplies.
#include "audio/pcm/samples.h"
#include "cpu/m6502/m6502.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// 256 x 256 pixels at one bit each. The high five bits of an offset pick one of 32 columns, the
// low eight a line.
constexpr u32 video_bytes = 0x2000;

// Read at the moment of a video write, so a later change leaves bytes already on the screen in
// their old colours.
MappedRam<u8> astrof_color;  // the colour latch

struct {
    std::array<u8, video_bytes> colorram{};  // the colour each video byte was written with
    // Set by the control ports and cleared by update_palette, so several changes within a frame
    // cost one rebuild.
    bool palette_dirty = false;
    int red_on = -1;      // which half of the PROM, -1 until the program says
    int screen_red = -1;  // 8 when every colour's red is full, -1 until the program says
    // Armed by astrof_sample1_w and used up by the next astrof_sample2_w, which has the bits that
    // say which explosion it is.
    bool start_explosion = false;
    // This and the next flag stand for a sample on channel 1 and keep it from being restarted
    // while it sounds.
    bool death_playing = false;
    bool bosskill_playing = false;
    // The last values written, against which the next write is compared to find edges.
    u8 port1_last = 0;
    u8 port2_last = 0;
} board;

std::span<const u8> color_prom;

// --- Video --------------------------------------------------------------------------------------

void palette_init_astrof(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // Keeps a view, not a copy, so the PROM's memory must outlive it. The colours wait for
    // update_palette, since they depend on what the program selects.
    color_prom = prom;
}

// Each start begins with no colour written and both colour selects unset.
bool video_start_astrof() {
    // The board is a global that outlasts a run, so an earlier game's state has to be cleared
    // here.
    board = {};
    start_state("astrof", board, board.colorram, board.palette_dirty, board.red_on,
                board.screen_red, board.start_explosion, board.death_playing,
                board.bosskill_playing, board.port1_last, board.port2_last);
    return video_start_generic();
}

// The eight pixels of a byte in a column of the unturned screen, in its colour or the one after.
void plot_byte(u32 offset) {
    // The offset is brought into range first, as it also indexes colorram.
    offset %= video_bytes;
    const u8 data = videoram[offset % videoram_size];
    const u32 color = board.colorram[offset];
    const bool flip = screen_flipped_x;
    const int x0 = flip ? 255 - 8 * int(offset >> 8) : 8 * int(offset >> 8);
    const int y = flip ? int(offset & 0xff) : 255 - int(offset & 0xff);
    const std::span<const u32> pens = Machine->pens;
    for (int i = 0; i < 8; ++i) {
        // Stored colours are even, so a clear pixel takes the even pen and a set one the odd pen
        // after it: colour 6 gives 6 or 7.
        const u32 pen = bit(data, unsigned(i)) ? color | 1 : color;
        generic_bitmap->put_pixel(flip ? x0 - i : x0 + i, y, pens[pen % pens.size()]);
    }
}

template <u8 (*Color)(u8 latch)>
void videoram_w(u32 offset, u8 data) {
    offset %= video_bytes;
    videoram[offset % videoram_size] = data;
    // The colour has to be stored before plot_byte runs, because plot_byte reads it back from
    // colorram.
    board.colorram[offset] = Color(astrof_color[0]);
    plot_byte(offset);
}

// Bit 0 is dropped, as the pixel supplies it. Three bits remain, for eight pairs out of 16
// colours.
constexpr u8 astrof_colour(u8 latch) { return latch & 0x0e; }
// The latch's bit 0 becomes bit 4 of the colour: 0x07 gives 0x06 | 0x10 = 0x16, so its pixels use
// 0x16 and 0x17.
constexpr u8 tomahawk_colour(u8 latch) { return u8((latch & 0x0e) | ((latch & 1) << 4)); }

constexpr auto& astrof_videoram_w = videoram_w<astrof_colour>;
constexpr auto& tomahawk_videoram_w = videoram_w<tomahawk_colour>;

void astrof_video_control1_w(u32, u8 data) {
    // The program's flip bit counts only while bit 1 of port 2, the cabinet setting, is on.
    if (bit(input_port_read(2), 1)) screen_flip_set(bit(data, 0));
}

void set_screen_red(u8 data) {
    // The field starts at -1, which neither 0 nor 8 equals, so the first write marks the palette
    // whatever its value.
    if (board.screen_red != (data & 8)) {
        board.screen_red = data & 8;
        board.palette_dirty = true;
    }
}

void astrof_video_control2_w(u32, u8 data) {
    // Bit 2 selects the half of the PROM. Here too the initial -1 makes the first write count.
    if (board.red_on != int(bit(data, 2))) {
        board.red_on = bit(data, 2);
        board.palette_dirty = true;
    }
    set_screen_red(data);
}

void tomahawk_video_control2_w(u32, u8 data) {
    // Tomahawk shows all 32 colours at once and has no half to choose, so bit 2 is ignored. The
    // first write settles on 0 and brings the palette in.
    if (board.red_on == -1) {
        board.red_on = 0;
        board.palette_dirty = true;
    }
    set_screen_red(data);
}

void update_palette() {
    // The exchange reads and clears the flag in one step. Until the program first writes the
    // control port the flag is false and no colour is set.
    if (!std::exchange(board.palette_dirty, false) || color_prom.empty()) return;
    // Astro Fighter's 16 colours start at byte 0 or 16 of the PROM. Tomahawk's 32 start at 0.
    const u32 first = board.red_on > 0 ? 16 : 0;
    const u32 red = board.screen_red == 8;
    for (u32 color = 0; color < palette_total_colors(); ++color) {
        const u8 b = color_prom[(first + color) % color_prom.size()];
        // Two bits a gun, weighing 0xc0 and 0x3f, which add up to 0xff. A byte of 0x09 gives red
        // 0xc0, green 0x3f and blue 0; with full red selected, red becomes 0xff and the others
        // stay.
        palette_set_color(color, u8(0xc0 * (bit(b, 0) | red) + 0x3f * (bit(b, 1) | red)),
                          u8(0xc0 * bit(b, 2) + 0x3f * bit(b, 3)),
                          u8(0xc0 * bit(b, 4) + 0x3f * bit(b, 5)));
    }
}

void video_update_astrof(Bitmap* bitmap, const Rectangle*) {
    update_palette();
    // Video writes plot their own bytes, so a frame is normally just the copy below. A full replot
    // from videoram and colorram is needed when something changes for bytes already plotted.
    if (vh_attribute_changed()) {
        for (u32 offset = 0; offset < video_bytes; ++offset) plot_byte(offset);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- Sound: samples on the edges of two ports ---------------------------------------------------

enum Sample { FIRE, EKILLED, WAVE1, WAVE2, WAVE3, WAVE4, BOSSFIRE, FUEL, DEATH, BOSSHIT, BOSSKILL };

// The entry with the asterisk names the sample set and isn't counted, so fire.wav is number 0. The
// rest must keep the order of Sample.
constexpr const char* astrof_sample_names[] = {
    "*astrof",   "fire.wav",     "ekilled.wav", "wave1.wav", "wave2.wav",   "wave3.wav",
    "wave4.wav", "bossfire.wav", "fuel.wav",    "death.wav", "bosshit.wav", "bosskill.wav",
};

void astrof_sample1_w(u32, u8 data) {
    // The flags fall once channel 1 is silent. They are refreshed here, before the tests below use
    // them.
    board.death_playing = board.death_playing && sample_playing(1);
    board.bosskill_playing = board.bosskill_playing && sample_playing(1);
    // Bits that were 0 and are now 1: 0x24 after 0x04 leaves 0x20, so a bit held high does not
    // start its sound again.
    const u8 rising = data & ~board.port1_last;
    const u8 changed = data ^ board.port1_last;
    if (bit(rising, 2)) board.start_explosion = true;
    // Only a change of bit 3 acts. While it stays high, new low bits do not switch the wave that
    // is playing.
    if (bit(changed, 3)) {
        if (bit(data, 3)) {
            // The low two bits pick the wave, which loops until stopped: 0x0a starts WAVE3.
            sample_start(2, WAVE1 + (data & 3), true);
        } else {
            sample_stop(2);
        }
    }
    // The boss's shot uses channel 2, the same as the waves, and is held back while the boss's own
    // explosion sounds.
    if (bit(rising, 4) && !board.bosskill_playing) sample_start(2, BOSSFIRE, false);
    if (bit(rising, 5) && !board.bosskill_playing) sample_start(0, FIRE, false);
    board.port1_last = data;
}

void astrof_sample2_w(u32, u8 data) {
    // The bits rank from 2 down to 0, so 0x06 is a boss kill and not a boss hit. With none of the
    // three set, the explosion is the player's death.
    if (board.start_explosion) {
        if (bit(data, 2)) {
            if (!board.bosskill_playing) {
                sample_start(1, BOSSKILL, false);
                board.bosskill_playing = true;
            }
        } else if (bit(data, 1)) {
            sample_start(1, BOSSHIT, false);
        } else if (bit(data, 0)) {
            sample_start(1, EKILLED, false);
        } else if (!board.death_playing) {
            sample_start(1, DEATH, false);
            board.death_playing = true;
        }
        // Cleared even when no sample was started, so one trigger is answered once.
        board.start_explosion = false;
    }
    // Fuel has its own edge and channel, and does not depend on an explosion being armed.
    if (bit(data & ~board.port2_last, 3)) sample_start(3, FUEL, false);
    board.port2_last = data;
}

// Four channels: 0 for shots, 1 for explosions, 2 for waves and the boss's shot, 3 for fuel.
constexpr SamplesInterface astrof_samples_interface{4, 25, astrof_sample_names};
constexpr SamplesInterface tomahawk_samples_interface{1, 25, {}};

// --- The board ----------------------------------------------------------------------------------

void astrof_interrupt() {
    // Despite being called at vertical blank, this raises the NMI only while the coin input is on.
    // The input is an impulse of one frame, so one coin gives one NMI.
    if (bit(input_port_read(2), 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> astrof_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM, HANDLER_RAM},
    {0x4000, 0x5fff, HANDLER_RAM, {astrof_videoram_w, &videoram, &videoram_size}},
    {0x8003, 0x8003, {},          {HANDLER_RAM, &astrof_color}},
    {0x8004, 0x8004, {},          astrof_video_control1_w},
    {0x8005, 0x8005, {},          astrof_video_control2_w},
    {0x8006, 0x8006, {},          astrof_sample1_w},
    {0x8007, 0x8007, {},          astrof_sample2_w},
    {0xa000, 0xa000, in_port_0_r, {}},
    {0xa001, 0xa001, in_port_1_r, {}},
    {0xd000, 0xffff, HANDLER_ROM, {}},
};

// The listed rows take the place of Astro Fighter's at the same addresses, and the rest of the map
// is kept.
constexpr auto tomahawk_map = amend_map(astrof_map, {
    {0x4000, 0x5fff, HANDLER_RAM, {tomahawk_videoram_w, &videoram, &videoram_size}},
    {0x8005, 0x8005, {},          tomahawk_video_control2_w},
    {0x8006, 0x8006, {},          HANDLER_NOP},
});
// clang-format on

void construct_astrof(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 662'187)->memory(astrof_map).vblank_irq(astrof_interrupt);
    mdesc_set_timing(md, 60, 3400);
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    mdesc_set_palette(md, 16, 0, palette_init_astrof);
    mdesc_set_video(md, video_start_astrof, video_update_astrof);
    mdesc_add_sound(md, "samples", astrof_samples_interface);
}

void construct_tomahawk(MachineDescription& md) {
    // Builds the whole Astro Fighter machine first; what follows replaces its parts by name.
    construct_astrof(md);
    mdesc_find_cpu(md, "main")->memory(tomahawk_map);
    // tomahawk_colour can reach 0x1e, and a set pixel adds 1, so all 32 entries are needed.
    mdesc_set_palette(md, 32, 0, palette_init_astrof);
    mdesc_remove_sound(md, "samples");
    mdesc_add_sound(md, "samples", tomahawk_samples_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

template <size_t N>
constexpr auto switches(const DipSetting (&bonus)[N]) {
    return port(
        dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
        dip(0x0c, "Coinage",
            {{0x08, "2 Coins/1 Credit"},
             {0x00, "1 Coin/1 Credit", is_default},
             {0x04, "1 Coin/2 Credits"}}),
        dip(0x30, "Bonus Life", bonus),
        dip(0x40, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Hard"}}),
        active_high(0x80, IPT_VBLANK));
}

// The memory map has no row for this port. astrof_interrupt reads bit 0 and
// astrof_video_control1_w reads bit 1.
constexpr auto coin_and_cabinet =
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(1)), cabinet(0x02, 0x00));

constexpr DipSetting astrof_bonus[] = {
    {0x00, "3000", is_default}, {0x10, "5000"}, {0x20, "7000"}, {0x30, "None"}};
constexpr DipSetting tomahawk_bonus[] = {
    {0x00, "5000", is_default}, {0x10, "7000"}, {0x20, "10000"}, {0x30, "None"}};

// The order fixes the numbers: in_port_0_r and in_port_1_r return the first two ports, and the
// handlers ask for number 2.
constexpr auto input_ports_astrof =
    join(port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
              joystick_8way(1, {.left = 0x08, .right = 0x04}, Active::high),
              buttons(1, {0x10}, Active::high),
              joystick_8way(2, {.left = 0x40, .right = 0x20}, Active::high),
              buttons(2, {0x80}, Active::high)),
         switches(astrof_bonus), coin_and_cabinet);

constexpr auto input_ports_tomahawk = join(
    port(joystick_4way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high),
         active_high(0x10, IPT_BUTTON1), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2)),
    switches(tomahawk_bonus), coin_and_cabinet);

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto astrof_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                          unnamed_series<6>(REGION_TYPE_CPU1, 0xd000, 0x0800),
                                          rom_image(REGION_TYPE_PROMS, "", 0x20)));

// Nine ROMs of 0x400 bytes from 0xdc00 end at 0xffff, as Astro Fighter's six of 0x800 from 0xd000
// do, which puts the 6502's vectors in the last one.
constexpr auto tomahawk_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                            unnamed_series<9>(REGION_TYPE_CPU1, 0xdc00, 0x0400),
                                            rom_image(REGION_TYPE_PROMS, "", 0x20)));

constexpr GameRecord astrof{"astrof",
                            "",
                            "1980",
                            "Astro Fighter (set 1)",
                            "Data East",
                            construct_astrof,
                            input_ports_astrof,
                            astrof_roms,
                            ORIENT_ROT90};
constexpr GameRecord tomahawk{"tomahawk",
                              "",
                              "1980",
                              "Tomahawk 777 (Revision 1)",
                              "Data East",
                              construct_tomahawk,
                              input_ports_tomahawk,
                              tomahawk_roms,
                              ORIENT_ROT90};

constexpr GameRecord games[] = {
    astrof,
    clone_of(astrof, "astrof2", "Astro Fighter (set 2)"),
    clone_of(astrof, "astrof3", "Astro Fighter (set 3)"),
    tomahawk,
    clone_of(tomahawk, "tomahaw5", "Tomahawk 777 (Revision 5)"),
};

}  // namespace

extern const GameTable astrof_games{games};

}  // namespace vesk
