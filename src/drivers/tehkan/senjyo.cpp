// Tehkan's Senjyo and Star Force board: a Z80 with a column-scrolled character layer, three
// scrolling layers of 16x16 tiles, 16x16 and 32x32 sprites in four groups between the layers, a
// screen of vertical colour stripes behind it all and a radar of dots; and a sound Z80 that takes
// its commands through a Z80 PIO, is timed by a Z80 CTC, and plays three SN76496 and a square-wave
// tone whose pitch a CTC channel sets.
#include <array>

#include "audio/mixer.h"
#include "audio/psg/sn76496.h"
#include "cpu/z80/daisy_chain.h"
#include "devices/z80ctc.h"
#include "devices/z80pio.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/tehkan/tehkan_video.h"

namespace vesk {
namespace {

// The number follows from the order in construct_senjyo, where the sound CPU is added second.
constexpr int sound_cpu = 1;
// Drives the sound CPU, the CTC and the three SN76496 alike, so changing it moves both the tempo
// and the pitch.
constexpr int sound_clock = 2'000'000;

// Chosen by the game's init function. It must be set before video_start_senjyo runs, as the
// heights of two maps are fixed there.
struct {
    bool senjyo = false;         // the taller maps, its own colours, big sprites and text columns
    bool shared_scroll = false;  // the second background takes the first one's scroll
} variant;

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> text_codes;
// Bits 0 to 2 are the colour, bit 4 is bit 8 of the character code, and bit 7 flips the character
// top to bottom.
MappedRam<u8> text_attributes;
MappedRam<u8> background1_ram;
MappedRam<u8> background2_ram;
MappedRam<u8> background3_ram;
MappedRam<u8> registers;  // 9e00-9e3f: the text's column scrolls, then the backgrounds' scrolls
MappedRam<u8> stripes_ram;
MappedRam<u8> radar_ram;
MappedRam<u8> sprite_ram;
Tilemap* text_layer;
Tilemap* background1_layer;
Tilemap* background2_layer;
Tilemap* background3_layer;
// Kept between frames and repainted by draw_stripes when the stripe width or another watched video
// attribute has changed.
Bitmap* stripes_bitmap;

// The two radar colours lie just past the 400 that the palette RAM at 9c00 to 9d8f can set, one
// byte a colour, so the program cannot alter them.
constexpr int radar_red = 400;
constexpr int radar_yellow = 401;
// The sixteen stripe colours, 384 to 399, are the last that the palette RAM reaches.
constexpr int first_stripe_color = 384;

struct {
    u8 stripes = 0xff;  // the width of a stripe as last written; 0xff for none
} video;

// The registers' places in 9e00-9e3f, the y scrolls of two bytes, low first.
enum Register : u32 {
    background3_y = 0x20,
    background3_x = 0x25,
    background2_y = 0x28,
    background2_x = 0x2d,
    background1_y = 0x30,
    background1_x = 0x35,
};

constexpr GraphicsLayout char_layout = planar_layout(8, 3);
constexpr GraphicsLayout tile_layout = planar_layout(16, 3);
// Big sprites are decoded from the same region as the 16x16 ones, as a second reading of the same
// data.
constexpr GraphicsLayout big_sprite_layout = with_total(tehkan_large_sprite_layout, 128);

// Places in this list are the set numbers used by the tile callbacks and draw_sprites: 0 text, 1
// to 3 the backgrounds, 4 and 5 the two sprite sizes. Each set has 8 colours of 8 pens, so the
// text takes 0 to 63, the backgrounds 64 to 255 and the sprites 320 to 383, just below the
// stripes.
constexpr GraphicsDecodeEntry senjyo_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 8},   {REGION_TYPE_GFX2, 0, &tile_layout, 64, 8},
    {REGION_TYPE_GFX3, 0, &tile_layout, 128, 8}, {REGION_TYPE_GFX4, 0, &tile_layout, 192, 8},
    {REGION_TYPE_GFX5, 0, &tile_layout, 320, 8}, {REGION_TYPE_GFX5, 0, &big_sprite_layout, 320, 8},
};

// On Senjyo the eight rightmost columns cover what lies below them.
void text_tile_info(u32 index) {
    // Code 0x20 with attribute 0x93 gives character 0x120 in colour 3, flipped top to bottom.
    const u8 attribute = text_attributes[index];
    // Columns 24 to 31 start at x = 192, the same place as the radar, which is drawn over them
    // afterwards.
    const bool opaque = variant.senjyo && (index & 0x1f) > 23;
    tile_info_set(0, text_codes[index] + ((attribute & 0x10u) << 4), attribute & 7u,
                  (bit(attribute, 7) ? TILEINFO_FLIP_Y : 0) | (opaque ? TILEINFO_OPAQUE : 0));
}

// There is no attribute RAM for the backgrounds: the colour comes from the tile code itself. Code
// 0x80 takes colour 0 on Senjyo, from bits 4 to 6, and colour 1 elsewhere, from entry 4 of the
// table.
void background1_tile_info(u32 index) {
    constexpr u8 colors[] = {0, 2, 4, 6, 1, 3, 5, 7};
    const u8 code = background1_ram[index];
    tile_info_set(1, code, variant.senjyo ? code >> 4 & 7u : colors[code >> 5]);
}

// The top three bits of the code are the colour, so each run of 32 tiles shares one. `Set` is the
// place in senjyo_gfxdecodeinfo.
template <MappedRam<u8>& Ram, int Set>
void background_tile_info(u32 index) {
    tile_info_set(Set, Ram[index], Ram[index] >> 5);
}

bool video_start_senjyo() {
    start_state("senjyo", video, video.stripes);
    stripes_bitmap = tracked_bitmap_create(256, 256);
    text_layer = tilemap_new(text_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // 16 columns by 32 rows is 0x200 cells, the size of the RAM at b000.
    background1_layer =
        tilemap_new(background1_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 16, 32);
    // Senjyo's 48 rows make 0x300 cells, all of the RAM at a800 to aaff.
    background2_layer = tilemap_new(background_tile_info<background2_ram, 2>, tilemap_map_rows,
                                    TILEMAP_TYPE_PEN, 16, 16, 16, variant.senjyo ? 48 : 32);
    // Senjyo's 56 rows make 0x380 cells, all of the RAM at a000 to a37f.
    background3_layer = tilemap_new(background_tile_info<background3_ram, 3>, tilemap_map_rows,
                                    TILEMAP_TYPE_PEN, 16, 16, 16, variant.senjyo ? 56 : 32);
    // One test after all the allocations covers any that failed, before the layers are used below.
    if (!stripes_bitmap || !text_layer || !background1_layer || !background2_layer ||
        !background3_layer) {
        return false;
    }
    // Pen 0 is clear in all four layers, which lets the sprites and layers drawn earlier show
    // through. Text cells marked opaque are the exception.
    for (Tilemap* layer : {text_layer, background1_layer, background2_layer, background3_layer}) {
        tilemap_set_clear_pen(layer, 0);
    }
    // The text scrolls by column, one register for each of its 32 columns; without this count
    // apply_scrolls could not move them separately.
    tilemap_set_scroll_col_count(text_layer, 32);
    // Reports a change although none has happened, so that the first update to show stripes paints
    // the new bitmap.
    vh_set_attribute();
    return true;
}

// The layer is taken as a reference to the pointer, not as its value, because the tilemaps do not
// exist until video_start_senjyo creates them.
template <MappedRam<u8>& Ram, Tilemap*& Layer>
void layer_w(u32 offset, u8 data) {
    // A write that changes nothing leaves the tile clean and saves drawing it again.
    if (Ram[offset] == data) return;
    Ram[offset] = data;
    tilemap_dirty_tile(Layer, offset);
}

constexpr auto& senjyo_fgvideoram_w = layer_w<text_codes, text_layer>;
constexpr auto& senjyo_fgcolorram_w = layer_w<text_attributes, text_layer>;
constexpr auto& senjyo_bg1videoram_w = layer_w<background1_ram, background1_layer>;
constexpr auto& senjyo_bg2videoram_w = layer_w<background2_ram, background2_layer>;
constexpr auto& senjyo_bg3videoram_w = layer_w<background3_ram, background3_layer>;

// Address 9e27 lies within the range of the scroll registers. It has a row of its own ahead of
// theirs in the map, so that the write comes here.
void senjyo_bgstripes_w(u32, u8 data) {
    // The handler replaces the plain RAM write, so it must store the byte itself for the program
    // to read it back.
    stripes_ram[0] = data;
    vh_set_attribute(&video.stripes, data);
}

// Any value but zero flips the screen. The drawing code then reads the flip from screen_flipped_x.
void senjyo_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// 0x34 in the low register and 0x01 in the next give 0x134, or 308 lines. A single byte could not
// reach all of a map that is 512 lines or taller.
u16 scroll_word(Register low) { return make_word(registers[low + 1], registers[low]); }

// Runs at each update, since writes to the registers just land in RAM and do not touch the
// tilemaps.
void apply_scrolls() {
    // The horizontal scrolls change sign on a flipped screen; the vertical ones are passed on as
    // they stand.
    const int x_sign = screen_flipped_x ? -1 : 1;
    for (int column = 0; column < 32; ++column) {
        tilemap_set_col_yscroll(text_layer, column, registers[u32(column)]);
    }
    // With a shared scroll the second background's own registers are ignored and it moves in step
    // with the first.
    const Register shared_x = variant.shared_scroll ? background1_x : background2_x;
    const Register shared_y = variant.shared_scroll ? background1_y : background2_y;
    tilemap_set_row_xscroll(background1_layer, 0, x_sign * registers[background1_x]);
    tilemap_set_col_yscroll(background1_layer, 0, scroll_word(background1_y));
    tilemap_set_row_xscroll(background2_layer, 0, x_sign * registers[shared_x]);
    tilemap_set_col_yscroll(background2_layer, 0, scroll_word(shared_y));
    tilemap_set_row_xscroll(background3_layer, 0, x_sign * registers[background3_x]);
    tilemap_set_col_yscroll(background3_layer, 0, scroll_word(background3_y));
}

// Bands of the sixteen stripe colours across the screen, each `stripes` / 16 columns wide; 0 is
// 256.
void draw_stripes() {
    const bool flip = screen_flipped_x != 0;
    // A width of 0 counts as 256, which makes bands of 16 columns, so the sixteen colours fill the
    // 256 columns exactly once.
    int width = video.stripes == 0 ? 256 : video.stripes;
    if (flip) width = (width & ~0xff) | (~width & 0xff);
    int count = 0;
    u32 color = 0;
    for (int x = 0; x < 256; ++x) {
        // A flipped screen is painted from right to left, so the first colour starts at the right
        // edge.
        const int column = flip ? 255 - x : x;
        const Rectangle band{column, column, 0, 255};
        bitmap_fill(stripes_bitmap, Machine->pens[first_stripe_color + color], &band);
        // Counts in sixteenths of a column to allow for fractional widths. With a width of 40 the
        // count goes 16, 32, 48: the band ends after three columns with 8 left over, the next ends
        // after two, and the bands average 2.5 columns.
        count += 16;
        if (count >= width) {
            // After the sixteenth colour the bands start again from the first.
            color = (color + 1) & 15;
            // The remainder is carried over, not dropped; setting the count to 0 here would make
            // every band of width 40 three columns wide.
            count -= width;
        }
    }
}

// Four bytes a sprite: code; flips, group and colour; y; x. The first entry is drawn last.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, u32 group) {
    const bool flip = screen_flipped_x != 0;
    walk_sprites<4>(sprite_ram.span(),
                    [&](auto sprite) {
                        // Bits 4 and 5 hold the group, 0 to 3, and so decide which layers cover
                        // the sprite.
                        if ((sprite[1] >> 4 & 3) != group) return;
                        // Senjyo marks a big sprite with bit 7 of the code. The other games have
                        // no such bit and treat codes from 0xc0 up as big.
                        const bool big = variant.senjyo ? bit(sprite[0], 7) : sprite[0] >= 0xc0;
                        // 256 less the size of the sprite. It turns a y counted from the bottom
                        // into a top edge, and mirrors x when the screen is flipped: a small
                        // sprite at 48 goes to 192.
                        const int edge = big ? 224 : 240;
                        int x = sprite[3];
                        int y = edge - sprite[2];
                        bool flip_x = bit(sprite[1], 6);
                        bool flip_y = bit(sprite[1], 7);
                        if (flip) {
                            x = edge - sprite[3];
                            y = sprite[2] + 2;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // The eight-bit x counter runs on past column 255 to column 0: what a
                        // sprite puts past one side shows at the other.
                        for (const int at : {x & 0xff, (x & 0xff) - 256}) {
                            drawgfx(bitmap, Machine->gfx[big ? 5 : 4], sprite[0], sprite[1] & 7u,
                                    flip_x, flip_y, at, y, clip, DRAW_PEN, 0);
                        }
                    },
                    {.backwards = true});
}

// Each bit of the radar RAM a dot in a 64 x 64 square: red from the first half, yellow from the
// second.
void draw_radar(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    // The yellow half comes second in RAM, so where both halves have a dot in the same place the
    // yellow one shows.
    for (u32 offset = 0; offset < radar_ram.count(); ++offset) {
        const u8 dots = radar_ram[offset];
        // Clear bits draw nothing, so an empty byte can be passed over.
        if (dots == 0) continue;
        // Eight bytes make a row, and the mask brings both halves onto the same 64 rows. Offset
        // 0x20b is row 1, byte 3: a yellow group of dots at x = 216, y = 97.
        const int row = int(offset >> 3 & 0x3f);
        const int y = flip ? 159 - row : 96 + row;
        // The drawing call below takes no clip, so rows outside it have to be dropped here.
        if (y < clip->min_y || y > clip->max_y) continue;
        const u32 pens[] = {0, Machine->pens[offset < 0x200 ? radar_red : radar_yellow]};
        std::array<u8, 8> line{};
        // Bit 0 is the leftmost dot; on a flipped screen the eight dots are reversed as well as
        // moved.
        for (int b = 0; b < 8; ++b) line[flip ? 7 - b : b] = bit(dots, b);
        const int x = 192 + 8 * int(offset % 8);
        // The right end of the group, x + 7, becomes its left end when mirrored: a group at 192
        // moves to 56.
        bitmap_draw_row8(bitmap, flip ? 255 - (x + 7) : x, y, line, pens, 0);
    }
}

// Paints from back to front: the stripes or a plain colour, then sprite groups and layers in turn,
// and the radar last.
void video_update_senjyo(Bitmap* bitmap, const Rectangle* clip) {
    // No write by the program reaches these two colours, so they are set here, before draw_radar
    // uses their pens.
    palette_set_color(radar_red, 255, 0, 0);
    palette_set_color(radar_yellow, 255, 255, 0);
    apply_scrolls();

    // Without stripes the background is plain colour 0. Either branch covers the whole clip, so
    // nothing of the last frame remains under the layers.
    if (video.stripes == 0xff) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    } else {
        if (vh_attribute_changed()) draw_stripes();
        copybitmap(bitmap, stripes_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
    }

    // Listed from back to front. Sprites of group 0 lie behind all four layers; those of group 3
    // lie over the three backgrounds and under the text.
    Tilemap* const layers[] = {background3_layer, background2_layer, background1_layer, text_layer};
    for (u32 group = 0; group < 4; ++group) {
        draw_sprites(bitmap, clip, group);
        tilemap_render(bitmap, clip, layers[group]);
    }
    draw_radar(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

struct {
    // Frames still to pass without an interrupt. It is part of the saved state, so a state saved
    // during the wait resumes it.
    int irq_delay = 0;
} board;

// The first ten frames after a reset bring no interrupt.
void senjyo_interrupt() {
    // With the count at 10, ten calls return early and the eleventh raises the first interrupt.
    if (board.irq_delay > 0) {
        --board.irq_delay;
        return;
    }
    gen_irq0_hold();
}

// Set at reset and not at start, so the wait is repeated each time the machine is reset.
void machine_init_senjyo() { board.irq_delay = 10; }

// The PIO comes after the CTC in the chain, and so before it in priority.
enum DaisyDevice { ctc_device, pio_device };

void senjyo_ctc_interrupt(int state) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, z80_daisy_vector(ctc_device, state));
}

void senjyo_pio_interrupt(int state) {
    cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, z80_daisy_vector(pio_device, state));
}

// The entries must keep the order of DaisyDevice, since the two callbacks pass those values as
// places in this chain.
constexpr Z80DaisyList senjyo_daisy_chain = {{
    {z80ctc_reset, z80ctc_interrupt, z80ctc_reti, 0},
    {z80pio_reset, z80pio_interrupt, z80pio_reti, 0},
}};

// Sets up what lasts as long as the machine; the interrupt countdown is left to the reset
// function.
void machine_start_senjyo() {
    start_state("senjyo_board", board, board.irq_delay);
    // Channel 2 has no timer of its own: it counts what channel 0's zero count gives channel 1.
    z80ctc_config({.clock = {sound_clock},
                   .no_timer_mask = {0x04},
                   .intr = {senjyo_ctc_interrupt},
                   .zc0 = {z80ctc_0_trg1_w}});
    // A command starts as a main CPU write to d004, which goes to port A. The PIO can then
    // interrupt the sound CPU, which reads it through ports 00 to 03.
    z80pio_config({.intr = senjyo_pio_interrupt});
}

// --- The tone -----------------------------------------------------------------------------------

// A square wave of 16 samples, 8 high and 8 low, played at one sample each period of CTC
// channel 2: the tone's frequency is 1 / (16 x period).
struct {
    // -1 until senjyo_sh_start has been given a mixer channel.
    int channel = -1;
    // 10,000 samples are exactly 625 waves of 16, so the loop joins without a break. A length that
    // is not a multiple of 16 would click at each turn.
    std::array<i8, 10'000> wave{};
} tone;

// Kept apart from `tone` because this part is saved with the machine's state, while the channel
// and the wave are made at start.
struct {
    int volume = 0;
} tone_state;

void senjyo_volume_w(u32, u8 data) {
    tone_state.volume = data & 15;
    // Scales the four-bit volume to a percentage, rounding down: 15 gives 100 and 8 gives 53.
    mixer_set_channel_volume(tone.channel, tone_state.volume * 100 / 15);
}

// Runs after a state is loaded. The wave is not among the saved data, so the mixer has to be
// handed it again.
void resume_tone() { mixer_resume_sample_8(tone.channel, tone.wave); }

bool senjyo_sh_start(const SoundSlot&) {
    tone.channel = mixer_alloc_channel(15);
    // Returning here leaves the number at NO_CHANNEL and reports the failure to the caller, before
    // anything is built on the channel.
    if (tone.channel == NO_CHANNEL) return false;
    mixer_set_channel_name(tone.channel, "Tone");
    // Bit 3 of the index changes every eight samples: samples 0 to 7 are 0 and 8 to 15 are 0x7f.
    for (size_t i = 0; i < tone.wave.size(); ++i) tone.wave[i] = bit(i, 3) ? 0x7f : 0;
    start_state("senjyo_tone", tone_state, tone_state.volume);
    // The looped sample starts below and keeps running, so it is kept silent until the program
    // writes a volume.
    mixer_set_channel_volume(tone.channel, 0);
    // Started at frequency 0; senjyo_sh_update sets the real rate from the CTC.
    mixer_start_sample_8(tone.channel, tone.wave, 0, true);
    ss_register_postload_func(resume_tone);
    return true;
}

// A period of 0.0001 seconds gives 10,000 samples a second and so a tone of 625 Hz. The pitch
// follows the CTC at each update, not at the moment its registers are written.
void senjyo_sh_update() {
    const double period = z80ctc_get_period(0, 2);
    // A period of zero means there is no rate to play; the test gives frequency 0 in that case and
    // avoids a division by zero.
    mixer_set_channel_frequency(tone.channel, period > 0 ? int(1.0 / period) : 0);
}

constexpr CustomSoundInterface senjyo_custom_interface{.start = senjyo_sh_start,
                                                       .update = senjyo_sh_update};

constexpr SN76496Interface senjyo_sn76496_interface{
    .num = 3, .baseclock = {sound_clock, sound_clock, sound_clock}, .mixing_level = {50, 50, 50}};

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> senjyo_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM, HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM, {senjyo_fgvideoram_w, &text_codes}},
    {0x9400, 0x97ff, HANDLER_RAM, {senjyo_fgcolorram_w, &text_attributes}},
    {0x9800, 0x987f, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0x9c00, 0x9d8f, HANDLER_RAM, {paletteram_IIBBGGRR_w, &paletteram}},
    {0x9e27, 0x9e27, HANDLER_RAM, {senjyo_bgstripes_w, &stripes_ram}},
    {0x9e00, 0x9e3f, HANDLER_RAM, {HANDLER_RAM, &registers}},
    {0xa000, 0xa37f, HANDLER_RAM, {senjyo_bg3videoram_w, &background3_ram}},
    {0xa800, 0xaaff, HANDLER_RAM, {senjyo_bg2videoram_w, &background2_ram}},
    {0xb000, 0xb1ff, HANDLER_RAM, {senjyo_bg1videoram_w, &background1_ram}},
    {0xb800, 0xbbff, HANDLER_RAM, {HANDLER_RAM, &radar_ram}},
    {0xd000, 0xd000, in_port_0_r, senjyo_flipscreen_w},
    {0xd001, 0xd001, in_port_1_r, {}},
    {0xd002, 0xd002, in_port_2_r, {}},
    {0xd004, 0xd004, in_port_3_r, z80pio_0_porta_w},
    {0xd005, 0xd005, in_port_4_r, {}},
};

// The three SN76496 and the tone's volume can be written but have no read handlers.
constexpr MapRow<u8> senjyo_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x8000, {},          SN76496_command_0_w},
    {0x9000, 0x9000, {},          SN76496_command_1_w},
    {0xa000, 0xa000, {},          SN76496_command_2_w},
    {0xd000, 0xd000, {},          senjyo_volume_w},
};

// Each chip takes four ports: the PIO 00 to 03 and the CTC 08 to 0b.
constexpr MapRow<u8> senjyo_sound_ports[] = {
    {0x00, 0x03, z80pio_0_r,     z80pio_0_w},
    {0x08, 0x0b, z80ctc_chip0_r, z80ctc_chip0_w},
};
// clang-format on

void construct_senjyo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(senjyo_map).vblank_irq(senjyo_interrupt);
    // No vertical blank interrupt is set for this CPU; its interrupts come from the two chips in
    // the daisy chain.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(senjyo_sound_map)
        .ports(senjyo_sound_ports)
        .configuration(&senjyo_daisy_chain);
    md.machine_start_fn = machine_start_senjyo;
    md.machine_reset_fn = machine_init_senjyo;
    mdesc_set_tehkan_screen(md);
    md.gfx_decode_list = senjyo_gfxdecodeinfo;
    // 400 colours from palette RAM and the two fixed ones of the radar.
    mdesc_set_palette(md, 402);
    mdesc_set_video(md, video_start_senjyo, video_update_senjyo);
    mdesc_add_sound(md, "", senjyo_sn76496_interface);
    mdesc_add_sound(md, "tone", senjyo_custom_interface);
}

// These three functions assign the whole structure, so no setting of a game run earlier is left
// behind.
void init_senjyo() { variant = {.senjyo = true, .shared_scroll = false}; }
void init_starforc() { variant = {.senjyo = false, .shared_scroll = true}; }
void init_starfore() { variant = {.senjyo = false, .shared_scroll = false}; }

// --- Inputs: active high ------------------------------------------------------------------------

constexpr auto player(int number) {
    return port(joystick_8way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01},
                              Active::high),
                buttons(number, {0x10}, Active::high));
}

// An impulse input is reported for two frames however long the switch stays closed, so a slow coin
// counts once.
constexpr auto coins_and_starts = port(
    active_high(0x01, IPT_COIN1 | ipf_impulse(2)), active_high(0x02, IPT_COIN2 | ipf_impulse(2)),
    active_high(0x04, IPT_START1), active_high(0x08, IPT_START2));

// Covers the switches from 0x04 to 0x40. Each game adds its own 0x03 and 0x80 around it to
// complete the port.
constexpr auto coin_b_to_cabinet =
    join(dip(0x0c, "Coin B",
             {{0x04, "2 Coins/1 Credit"},
              {0x00, "1 Coin/1 Credit", is_default},
              {0x08, "1 Coin/2 Credits"},
              {0x0c, "1 Coin/3 Credits"}}),
         dip(0x30, "Lives", {{0x30, "2"}, {0x00, "3", is_default}, {0x10, "4"}, {0x20, "5"}}),
         cabinet(0x40, 0x40));

// Here the set bit turns the sounds on, so the default setting contributes 0x80 to the port.
constexpr auto demo_sounds = dip(0x80, "Demo Sounds", {{0x00, "Off"}, {0x80, "On", is_default}});

constexpr auto starforc_coin_a = dip(0x03, "Coin A",
                                     {{0x01, "2 Coins/1 Credit"},
                                      {0x00, "1 Coin/1 Credit", is_default},
                                      {0x02, "1 Coin/2 Credits"},
                                      {0x03, "1 Coin/3 Credits"}});

// clang-format off
constexpr auto input_ports_senjyo = join(
    player(1), player(2), coins_and_starts,
    port(dip(0x03, "Coin A", {{0x00, "1 Coin/1 Credit", is_default}, {0x01, "1 Coin/2 Credits"},
                              {0x02, "1 Coin/3 Credits"}, {0x03, "1 Coin/6 Credits"}}),
         coin_b_to_cabinet, demo_sounds),
    port(on_when_high(0x01, "Unknown", is_default),
         dip(0x02, "Bonus Life", {{0x02, "100k only", is_default}, {0x00, "None"}}),
         unknown_switches<0x3c>(Active::high),
         dip(0xc0, "Difficulty", {{0x80, "Easy"}, {0x40, "Medium", is_default}, {0x00, "Hard"},
                                  {0xc0, "Hardest"}})));

constexpr auto input_ports_starforc = join(
    player(1), player(2), coins_and_starts,
    port(starforc_coin_a, coin_b_to_cabinet, demo_sounds),
    port(dip(0x07, "Bonus Life", {{0, "50k, 200k and 500k", is_default}, {1, "100k, 300k and 800k"},
                                  {2, "50k and 200k"}, {3, "100k and 300k"}, {4, "50k only"},
                                  {5, "100k only"}, {6, "200k only"}, {7, "None"}}),
         dip(0x38, "Difficulty", {{0x00, "Easiest", is_default}, {0x08, "Easy"}, {0x10, "Medium"},
                                  {0x18, "Difficult"}, {0x20, "Hard"}, {0x28, "Hardest"}}),
         unknown_switches<0xc0>(Active::high)));

constexpr auto input_ports_baluba = join(
    player(1), player(2), coins_and_starts,
    port(starforc_coin_a, coin_b_to_cabinet, on_when_high(0x80, "Unknown", is_default)),
    port(dip(0x07, "Bonus Life", {{0, "30k, 100k and 200k", is_default}, {1, "50k, 200k and 500k"},
                                  {2, "30k and 100k"}, {3, "50k and 200k"}, {4, "30k only"},
                                  {5, "100k only"}, {6, "200k only"}, {7, "None"}}),
         dip(0x38, "Difficulty", {{0x00, "0", is_default}, {0x08, "1"}, {0x10, "2"}, {0x18, "3"},
                                  {0x20, "4"}, {0x28, "5"}, {0x30, "6"}, {0x38, "7"}}),
         unknown_switches<0xc0>(Active::high)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto graphics_roms = join(rom_image(REGION_TYPE_GFX1, "", 0x3000, REGIONFLAG_DISPOSE),
                                    rom_image(REGION_TYPE_GFX2, "", 0x6000, REGIONFLAG_DISPOSE),
                                    rom_image(REGION_TYPE_GFX3, "", 0x6000, REGIONFLAG_DISPOSE),
                                    rom_image(REGION_TYPE_GFX4, "", 0x3000, REGIONFLAG_DISPOSE),
                                    rom_image(REGION_TYPE_GFX5, "", 0xc000, REGIONFLAG_DISPOSE),
                                    rom_image(REGION_TYPE_PROMS, "", 0x20));

constexpr auto program_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0, 0x8000),
                                   rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x2000));

// Also the ROM layout of baluba, whose record names it below.
constexpr auto starforc_roms = unnamed(join(program_roms, graphics_roms));

// Senjyo's first two backgrounds fill the first half of each plane: one file the first plane,
// one the other two.
constexpr auto senjyo_background(int region) {
    // The region has three planes of 0x2000 bytes. The 0x1000 filled in each hold 128 tiles at 32
    // bytes a plane, and rom_continue puts the second half of the second file into the third
    // plane.
    return join(rom_region(region, 0x6000, REGIONFLAG_DISPOSE), rom_load("", 0x0000, 0x1000),
                rom_load("", 0x2000, 0x1000), rom_continue(0x4000, 0x1000));
}

// Starts from the common layout and puts the split loading in place of the first two backgrounds'
// regions; everything else stays as it was.
constexpr auto senjyo_roms =
    unnamed(with_regions(join(program_roms, graphics_roms), senjyo_background(REGION_TYPE_GFX2),
                         senjyo_background(REGION_TYPE_GFX3)));

// The encryption of this set is not known: it asks for the plain program.
constexpr auto starfore_roms = with_regions(starforc_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                                            rom_load("cpu1-plain.bin", 0, 0x8000));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord starforc{"starforc", "", "1984", "Star Force", "Tehkan",
    construct_senjyo, input_ports_starforc, starforc_roms, ORIENT_ROT90, init_starforc};

// All the games share construct_senjyo and differ in their inputs, ROMs and init functions.
// starfore needs an init function of its own because its two backgrounds scroll separately.
constexpr GameRecord games[] = {
    {"senjyo", "", "1983", "Senjyo", "Tehkan",
     construct_senjyo, input_ports_senjyo, senjyo_roms, ORIENT_ROT90, init_senjyo},
    starforc,
    clone_of(starforc, "starfore", "Star Force (encrypted)",
             {.rom_list = starfore_roms, .init_fn = init_starfore}),
    clone_of(starforc, "megaforc", "Mega Force", {.year = "1985",
             .manufacturer = "Tehkan (Video Ware license)"}),
    {"baluba", "", "1986", "Baluba-louk no Densetsu", "Able Corp, Ltd.",
     construct_senjyo, input_ports_baluba, starforc_roms, ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS,
     init_starforc},
};
// clang-format on

}  // namespace

extern const GameTable senjyo_games{games};

}  // namespace vesk
