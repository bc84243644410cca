// Irem's Vigilante board: a Z80 with a banked program, a 64 x 32 foreground of characters whose
// rows below the status area scroll, a rear landscape 1536 pixels wide built from 32 x 1 strips,
// sprites of up to eight tiles, and the M72's Z80 sound system. Meikyu Jima runs on the board
// without the rear layer.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/irem/m72_audio.h"

namespace vesk {
namespace {

constexpr int sound_clock = 3'579'645;
// play_area's top of 48 is these six rows of eight lines; the two have to change together.
constexpr int status_rows = 6;                     // of the foreground, which never scroll
constexpr Rectangle play_area{128, 383, 48, 255};  // below them

MappedRam<u8> vigilant_videoram;  // two bytes a cell: the code, then its attributes
// A colour's red, green and blue bytes lie 0x100 apart, and the second bank starts at 0x400.
MappedRam<u8> vigilant_palette;   // two banks of three 256-byte planes

struct {
    u16 scroll = 0;       // the foreground's, 9 bits
    u16 rear_scroll = 0;  // 11 bits
    bool rear_disabled = false;
    u8 rear_color_bank = 0;
} video;

// The landscape is kept as pens, so a change of its colours needs no redrawing.
Bitmap* rear_bitmap;
// Cleared at video start and set by the first draw_rear. The picture depends only on the strips'
// graphics, so one drawing lasts until the next start.
bool rear_drawn = false;

void machine_start_vigilant() { m72_audio_start(); }

// --- Colours ------------------------------------------------------------------------------------

Rgb plane_color(u32 at) {
    // Levels have five bits, moved to the top of the byte: 0x1f becomes 0xf8, and the upper three
    // bits of the stored byte are dropped.
    const auto level = [&](u32 plane) { return u8((vigilant_palette[at + plane] << 3) & 0xf8); };
    return {level(0), level(0x100), level(0x200)};
}

// Colour ((o & 0x400) >> 2) | (o & 0xff) takes its three planes from the bank that o lies in.
void vigilant_paletteram_w(u32 offset, u8 data) {
    // The byte is stored first because plane_color reads all three planes back from RAM.
    vigilant_palette[offset] = data;
    // The mask 0x4ff drops the plane bits and keeps the bank. Offset 0x523 sets colour 256 + 0x23
    // = 291 from bytes 0x423, 0x523 and 0x623.
    palette_set_color(((offset & 0x400) >> 2) | (offset & 0xff), plane_color(offset & 0x4ff));
}

// --- Drawing ------------------------------------------------------------------------------------

bool video_start_vigilant() {
    start_state("vigilant_video", video, video.scroll, video.rear_scroll, video.rear_disabled,
                video.rear_color_bank);
    rear_bitmap = tracked_bitmap_create(1536, 256);
    // The new bitmap holds no landscape yet, so an earlier run's flag must not survive. Meikyu
    // Jima starts here as well, though its update never draws the layer.
    rear_drawn = false;
    return rear_bitmap != nullptr;
}

// The landscape: three pages of 512 x 256, each line of 16 strips, the upper half in the rear
// layer's first colour code and the lower in its second.
void draw_rear(Bitmap* bitmap, const Rectangle* clip) {
    // Colours 512-543 are copies of second-bank entries, which vigilant_paletteram_w does not
    // update, so they are loaded again on every call. With colour bank 5 the upper half takes
    // entries 0x450-0x45f and the lower 0x470-0x47f.
    for (u32 i = 0; i < 16; ++i) {
        const u32 entry = 0x400 + (video.rear_color_bank * 16u + i) % 0x100;
        palette_set_color(512 + i, plane_color(entry & 0x4ff));
        palette_set_color(528 + i, plane_color((entry + 32) & 0x4ff));
    }
    if (!rear_drawn) {
        u32 strip = 0;
        for (int page = 0; page < 3; ++page) {
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 512; x += 32) {
                    drawgfx(rear_bitmap, Machine->gfx[2], strip++, y < 128 ? 0 : 1, false, false,
                            512 * page + x, y, nullptr, DRAW_OPAQUE, 0);
                }
            }
        }
        rear_drawn = true;
    }
    const Rectangle area = clip->intersect(play_area);
    // A single value moves the whole landscape as one. It falls as the register rises: 0 gives 506
    // and 100 gives 406.
    const int scroll[] = {506 - (video.rear_scroll & 0x7ff)};
    copybitmap_scroll(bitmap, rear_bitmap, scroll, {}, &area, DRAW_OPAQUE);
}

// The row is kept beside y so that a caller can tell the status area from the scrolling part.
struct Cell {
    u32 code;
    u32 color;
    int x;
    int y;
    int row;
};

Cell cell_at(u32 n) {
    const u8 attributes = vigilant_videoram[2 * n + 1];
    const int column = int(n % 64);
    const int row = int(n / 64);
    // The mask wraps cells round the 512-pixel layer: with a scroll of 4, column 0 goes to x 508.
    // A cell that straddles the seam needs no second copy, because only 128-383 is visible.
    const int x = row < status_rows ? 8 * column : (8 * column - video.scroll) & 0x1ff;
    // The attributes' high nibble extends the code and the low one is the colour: code byte 0x12
    // with attributes 0x35 is character 0x312 in colour 5.
    return {vigilant_videoram[2 * n] | (attributes & 0xf0u) << 4, attributes & 0x0fu, x, 8 * row,
            row};
}

// Colours 8-15 are opaque even over the landscape. The status rows are opaque in every colour:
// the landscape begins below them, so nothing lies behind their clear pen, which would otherwise
// keep whatever an earlier frame left there.
void draw_foreground(Bitmap* bitmap, const Rectangle* clip, bool opaque) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    for (u32 n = 0; n < 2048; ++n) {
        const Cell c = cell_at(n);
        // The caller sets opaque when the rear layer is off. The foreground is then the rearmost
        // thing drawn and has to paint every pixel itself.
        const bool solid = opaque || c.color >= 8 || c.row < status_rows;
        drawgfx(bitmap, Machine->gfx[0], c.code, c.color, false, false, c.x, c.y, &area,
                solid ? DRAW_OPAQUE : DRAW_PEN, 0);
    }
}

// Pens 8-15 of the scrolling tiles of colours 12-15 stand in front of the sprites.
void draw_foreground_front(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(play_area);
    // Starting at cell 384 leaves out the six status rows.
    for (u32 n = status_rows * 64; n < 2048; ++n) {
        const Cell c = cell_at(n);
        if (c.color < 12) continue;
        // The mask names the pens to leave out, 0-7. These cells were already drawn beneath the
        // sprites; the second drawing at the same place puts only their upper pens on top.
        drawgfx(bitmap, Machine->gfx[0], c.code, c.color, false, false, c.x, c.y, &area, DRAW_PENS,
                0x00ff);
    }
}

void vigilant_draw_sprites(Bitmap* bitmap, const Rectangle& area) {
    // Entries are eight bytes long and taken in forward order, so a later sprite covers an earlier
    // one.
    walk_sprites<8>(std::span(spriteram, spriteram_size), [&](auto e) {
        const u32 code = (e[5] & 0x0fu) << 8 | e[4];
        // The two bits give a height of 1, 2, 4 or 8 tiles.
        const int h = 1 << ((e[5] >> 4) & 3);
        const bool flip_x = bit(e[5], 6);
        const bool flip_y = bit(e[5], 7);
        const int x = make_word(e[7], e[6]) & 0x1ff;
        const int top = 384 - (make_word(e[3], e[2]) & 0x1ff) - 16 * h;
        for (int j = 0; j < h; ++j) {
            // Flipping a tall sprite means reversing the order of its tiles as well as each tile:
            // at a height of four, code + 3 comes first.
            drawgfx(bitmap, Machine->gfx[1], flip_y ? code + u32(h - 1 - j) : code + u32(j),
                    e[0] & 0x0fu, flip_x, flip_y, x, top + 16 * j, &area, DRAW_PEN, 0);
        }
    });
}

void video_update_vigilant(Bitmap* bitmap, const Rectangle* clip) {
    // Drawing runs from back to front. The sprites are clipped to play_area, so they never reach
    // the status rows, and the front pass has to come after them.
    if (!video.rear_disabled) draw_rear(bitmap, clip);
    draw_foreground(bitmap, clip, video.rear_disabled);
    vigilant_draw_sprites(bitmap, clip->intersect(play_area));
    draw_foreground_front(bitmap, clip);
}

// Meikyu Jima: no rear layer and no scroll; the attributes' low bits extend the code.
void video_update_kikcubic(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle area = clip->intersect(Machine->visible_area);
    for (u32 n = 0; n < 2048; ++n) {
        const u8 attributes = vigilant_videoram[2 * n + 1];
        // The nibbles swap roles against cell_at: code byte 0x12 with attributes 0x35 is character
        // 0x512 in colour 3.
        drawgfx(bitmap, Machine->gfx[0], ((attributes << 8) & 0xfffu) | vigilant_videoram[2 * n],
                attributes >> 4, false, false, int(8 * (n % 64)), int(8 * (n / 64)), &area,
                DRAW_OPAQUE, 0);
    }
    // The sprites may cover the whole visible area here, as this game has no fixed status rows and
    // no front pass.
    vigilant_draw_sprites(bitmap, area);
}

// --- The board's ports --------------------------------------------------------------------------

void vigilant_out2_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 1));
    coin_counter_update(1, bit(data, 2));
}

void kikcubic_coin_w(u32, u8 data) {
    // The counters sit on bits 4 and 5 here, against bits 1 and 2 in vigilant_out2_w.
    coin_counter_update(0, bit(data, 4));
    coin_counter_update(1, bit(data, 5));
}

void vigilant_bank_w(u32, u8 data) {
    // The eight 16 KB banks start at 0x10000, where cpu1-2.bin is loaded. Bank 7 begins at 0x2c000
    // and ends exactly at the region's 0x30000.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7u) * 0x4000);
}

void vigilant_horiz_scroll_w(u32 offset, u8 data) {
    // Offset 0 is the low byte and offset 1 supplies bit 8 alone. From 0x1f0, writing 0x05 to
    // offset 0 gives 0x105.
    video.scroll = offset == 0 ? u16((video.scroll & 0x100) | data)
                               : u16((video.scroll & 0xff) | (data & 1) << 8);
}

void vigilant_rear_horiz_scroll_w(u32 offset, u8 data) {
    // The same scheme with three high bits: 0x0b written to offset 1 counts as 3.
    video.rear_scroll = offset == 0 ? u16((video.rear_scroll & 0x700) | data)
                                    : u16((video.rear_scroll & 0xff) | (data & 7) << 8);
}

void vigilant_rear_color_w(u32, u8 data) {
    video.rear_disabled = bit(data, 6);
    // Bit 1 is masked out because draw_rear takes the lower half's colours two banks further on:
    // 0x07 selects bank 5 for the upper half, and the lower uses bank 7.
    video.rear_color_bank = data & 0x0d;
}

// clang-format off
constexpr MapRow<u8> program_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xd000, 0xdfff, HANDLER_RAM, {HANDLER_RAM, &vigilant_videoram}},
};

// Sprite RAM of 0xc0 bytes holds 24 sprites. The palette window covers both banks.
constexpr MapRow<u8> vigilant_rows[] = {
    {0xc020, 0xc0df, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc800, 0xcfff, HANDLER_RAM, {vigilant_paletteram_w, &vigilant_palette}},
    {0xe000, 0xefff, HANDLER_RAM, HANDLER_RAM},
};

// Only the palette's first bank is mapped, three planes for 256 colours, while sprite RAM grows to
// 32 entries.
constexpr MapRow<u8> kikcubic_rows[] = {
    {0xc000, 0xc0ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc800, 0xcaff, HANDLER_RAM, {vigilant_paletteram_w, &vigilant_palette}},
    {0xe000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr auto vigilant_map = join_maps(program_rows, vigilant_rows);
constexpr auto kikcubic_map = join_maps(program_rows, kikcubic_rows);

constexpr MapRow<u8> vigilant_ports[] = {
    {0x00, 0x00, in_port_0_r, m72_sound_command_w},
    {0x01, 0x01, in_port_1_r, vigilant_out2_w},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
    {0x04, 0x04, in_port_4_r, vigilant_bank_w},
    {0x80, 0x81, {}, vigilant_horiz_scroll_w},
    {0x82, 0x83, {}, vigilant_rear_horiz_scroll_w},
    {0x84, 0x84, {}, vigilant_rear_color_w},
};

// The switches come first.
constexpr MapRow<u8> kikcubic_ports[] = {
    {0x00, 0x00, in_port_3_r, kikcubic_coin_w},
    {0x01, 0x01, in_port_4_r, {}},
    {0x02, 0x02, in_port_0_r, {}},
    {0x03, 0x03, in_port_1_r, {}},
    {0x04, 0x04, in_port_2_r, vigilant_bank_w},
    {0x06, 0x06, {}, m72_sound_command_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Port 0x80 appears in two rows, one for reading the latch and one for writing the sample address;
// each leaves the other direction empty.
constexpr MapRow<u8> sound_ports[] = {
    {0x00, 0x00, {}, YM2151_select_0_w},
    {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x80, 0x80, sound_latch_r, {}},
    {0x80, 0x81, {}, m72_sample_addr_w},
    {0x82, 0x82, {}, m72_sample_w},
    {0x83, 0x83, {}, m72_sound_irq_ack_w},
    {0x84, 0x84, m72_sample_r, {}},
};
// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 4096,
                                     .planes = 4,
                                     .plane_offset = {524288, 524292, 0, 4},
                                     .x_offset = steps(0, 4) + steps(64, 4),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 128};

// Each byte holds four pixels of two planes, one in each nibble. The other two planes lie 2097152
// bits on, 0x40000 bytes, which is halfway through the region.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = 4096,
    .planes = 4,
    .plane_offset = {2097152, 2097156, 0, 4},
    .x_offset = steps(0, 4) + steps(128, 4) + steps(256, 4) + steps(384, 4),
    .y_offset = steps(0, 16, 8),
    .element_increment = 512};

// Each pair of pixels lies the other way round.
constexpr GraphicsLayout rear_layout{.width = 32,
                                     .height = 1,
                                     .total = 12288,
                                     .planes = 4,
                                     .plane_offset = {0, 2, 4, 6},
                                     .x_offset = BitOffsets{1, 0}.repeated(16, 8),
                                     .y_offset = {0},
                                     .element_increment = 128};

// The colour bases divide the palette: sprites 0-255, characters 256-511 and the landscape's two
// codes 512-543, which draw_rear fills.
constexpr GraphicsDecodeEntry vigilant_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &rear_layout, 512, 2},
};

// Characters and sprites share the one bank of 256 colours.
constexpr GraphicsDecodeEntry kikcubic_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr YM2151Interface vigilant_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(55, 55)},
    .irq_handler = {m72_ym2151_irq_handler},
};

constexpr DACInterface vigilant_dac{.num = 1, .mixing_level = {100}};

void construct_vigilant(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, sound_clock)
        ->memory(vigilant_map)
        .ports(vigilant_ports)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_ports)
        .timed_irq(gen_nmi_pulse, 128);
    md.machine_start_fn = machine_start_vigilant;
    md.machine_reset_fn = m72_init_sound;

    mdesc_set_timing(md, 55, 2500);
    // The screen is as wide as the 512-pixel foreground, and the middle 256 columns are shown,
    // which keeps the scroll's seam out of sight.
    mdesc_set_screen(md, 512, 256, {128, 383, 0, 255});
    md.gfx_decode_list = vigilant_graphics;
    // 544 is the two banks of 256 and the landscape's 32.
    mdesc_set_palette(md, 544);
    mdesc_set_video(md, video_start_vigilant, video_update_vigilant);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", vigilant_ym2151);
    mdesc_add_sound(md, "dac", vigilant_dac);
}

void construct_kikcubic(MachineDescription& md) {
    // Called first, because it adds the processor looked up next and would undo the changes below.
    // The sound system and the timing stay as it sets them.
    construct_vigilant(md);
    mdesc_find_cpu(md, "main")->memory(kikcubic_map).ports(kikcubic_ports);
    // A wider window than Vigilante's: 384 columns of the same 512.
    md.initial_visible_area = {64, 447, 0, 255};
    md.gfx_decode_list = kikcubic_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_vigilant, video_update_kikcubic);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, bool coin2) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x80, 0x20}),
                coin2 ? active_low(0x10, IPT_COIN2) : active_low(0x10, IPT_UNKNOWN),
                active_low(0x40, IPT_UNKNOWN));
}

// The system port is number 0 and the players are 1 and 2; the two switch banks joined after them
// become 3 and 4. The port maps read them by these numbers.
constexpr auto controls = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
         active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_COIN1),
         active_low(0xf0, IPT_UNKNOWN)),
    player(1, false), player(2, true));

// What the switches do is not known here bit by bit: of Vigilante's, only which bits the first
// bank's switches take.
constexpr auto vigilant_inputs = join(
    controls,
    port(unknown_settings<0x03>("Lives"), unknown_settings<0x04>("Difficulty"),
         unknown_settings<0x08>("Decrease of Energy"), unknown_settings<0xf0>("Coinage")),
    port(unknown_switches<0xff>()));
constexpr auto kikcubic_inputs =
    join(controls, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));
// clang-format on

constexpr auto program =
    join(rom_region(REGION_TYPE_CPU1, 0x30000), rom_load("cpu1-1.bin", 0, 0x8000),
         rom_load("cpu1-2.bin", 0x10000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("cpu2.bin", 0, 0xc000));

constexpr auto kikcubic_roms =
    unnamed(join(program, unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_SOUND1, 0x10000)));

// Vigilante adds only the landscape: 12288 strips of 16 bytes make 0x30000.
constexpr auto vigilant_roms =
    join(kikcubic_roms, unnamed(unnamed_image(REGION_TYPE_GFX3, 0x30000, REGIONFLAG_DISPOSE)));

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;

// clang-format off
constexpr GameRecord vigilant{"vigilant", "", "1988", "Vigilante (World)", "Irem",
    construct_vigilant, vigilant_inputs, vigilant_roms, flags};

// Vigilante's record is a constant of its own so that its clones can start from it and replace
// only what differs.
constexpr GameRecord games[] = {
    vigilant,
    clone_of(vigilant, "vigilntu", "Vigilante (US)", {.manufacturer = "Irem (Data East USA license)"}),
    clone_of(vigilant, "vigilntj", "Vigilante (Japan)"),
    {"kikcubic", "", "1988", "Meikyu Jima (Japan)", "Irem", construct_kikcubic, kikcubic_inputs,
     kikcubic_roms, flags},
};
// clang-format on

}  // namespace

extern const GameTable vigilant_games{games};

}  // namespace vesk
