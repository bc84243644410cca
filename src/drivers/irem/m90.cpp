// The Irem M90 boards: a V30, the M72's Z80 sound system, and two playfields drawn from one 64 KB
// video RAM, which also holds the sprite list and the playfields' row scroll tables. Each
// playfield shows one of four 64 x 64 pages, or a wide pair of them.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/irem/m72_audio.h"
#include "drivers/irem/m72_video.h"

namespace vesk {
namespace {

// The sound Z80 and the YM2151 share this clock, so changing it alters both the program's speed
// and the music's pitch.
constexpr int sound_clock = 3'579'545;

// Where the video RAM keeps the sprites and the row scrolls.
constexpr u32 sprite_list = 0xee00;
// At 6 bytes each, 84 entries fill 0x1f8 bytes, so the list ends at 0xeff7, just below the first
// row scroll table.
constexpr u32 sprite_entries = 84;
// Each table has 512 two-byte entries, 0x400 bytes, so the second starts where the first ends. The
// sprite list and both tables lie inside page 3 (0xc000-0xffff), so a playfield showing that page
// draws their bytes as tiles too.
constexpr u32 rowscroll_table[2] = {0xf000, 0xf400};

// PAGE and WIDE_PAIR overlap on purpose: a wide layer covers two pages, so only the upper page bit
// matters to it.
enum ControlBits : u8 {
    PAGE = 0x03,
    WIDE_PAIR = 0x02,
    WIDE = 0x04,
    PLAYFIELD_OFF = 0x10,
    ROW_SCROLL = 0x20,
};

MappedRam<u8> m90_video_data;

// Port writes only store bytes here; the scrolls, the WIDE choice and the off bits take effect
// when the next update reads them.
struct {
    u8 control[16]{};    // ports 0x80-0x8f: scrolls, then each playfield's control at 0x8a and 0x8c
    u8 shown_page[2]{};  // the pages that the layers were last drawn from
} video;

// Both layers exist for the whole run. WIDE picks one at draw time, so changing it needs no new
// tilemap.
struct Playfield {
    Tilemap* narrow;
    Tilemap* wide;
};
Playfield playfields[2];

u8 playfield_control(int pf) { return video.control[pf == 0 ? 0x0a : 0x0c]; }
// The lower port holds the low byte: 0x34 at 0x82 and 0x12 at 0x83 give 0x1234.
u16 control_word(u32 low) { return make_word(video.control[low + 1], video.control[low]); }
// A 64 x 64 page of four-byte tiles is 0x4000 bytes, so page 3 starts at 0xc000.
u32 narrow_base(int pf) { return (playfield_control(pf) & PAGE) * 0x4000u; }
// The mask leaves 0 or 2, so the base is 0 or 0x8000: pages 0 and 1 give the first pair, pages 2
// and 3 the second.
u32 wide_base(int pf) { return (playfield_control(pf) & WIDE_PAIR) * 0x4000u; }

// A tile is four bytes: the code, little-endian, then the colour and flips. Either of bits 4-5
// puts it in the category that hides the sprites that ask for it.
void tile_from(u32 address) {
    const u8 attributes = m90_video_data[address + 2];
    tile_info_set(0, make_word(m90_video_data[address + 1], m90_video_data[address]),
                  attributes & 15, tile_flips(bit(attributes, 6), bit(attributes, 7)));
    // draw_playfield draws this category in its own pass and marks its pixels for the sprites to
    // test.
    tile_info.priority = (attributes & 0x30) ? 1 : 0;
}

// The tilemap passes its callback only an index, so the playfield is a template argument. The base
// is read from the control register at the time of the call. On page 1, tile 65 is read from
// 0x4000 + 0x104 = 0x4104.
template <int Pf>
void narrow_tile(u32 index) {
    tile_from(narrow_base(Pf) + 4 * index);
}

// A wide row is 128 tiles, 0x200 bytes, so the pair is read as one continuous map, not as two
// narrow pages side by side: tile 128, the start of the second row, is at base + 0x200.
template <int Pf>
void wide_tile(u32 index) {
    tile_from(wide_base(Pf) + 4 * index);
}

bool video_start_m90() {
    start_state("m90_video", video, video.control, video.shown_page);
    playfields[0] = {tilemap_new(narrow_tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 64),
                     tilemap_new(wide_tile<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 128, 64)};
    // The rear playfield is opaque because it is drawn first and has to cover whatever the bitmap
    // held before.
    playfields[1] = {
        tilemap_new(narrow_tile<1>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 64),
        tilemap_new(wide_tile<1>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 128, 64)};
    // This check must come before the clear pens are set, since they need the layers to exist. One
    // missing layer makes the start fail.
    for (const Playfield& pf : playfields) {
        if (!pf.narrow || !pf.wide) return false;
    }
    // Pen 0 of the front playfield lets the rear one show through.
    tilemap_set_clear_pen(playfields[0].narrow, 0);
    tilemap_set_clear_pen(playfields[0].wide, 0);
    return true;
}

// A write marks the tile in each layer whose pages hold it.
void m90_video_w(u32 offset, u8 data) {
    m90_video_data[offset] = data;
    for (int pf = 0; pf < 2; ++pf) {
        // The subtraction is unsigned, so one comparison tests both ends of the page. With the
        // base at 0x4000, offset 0x3fff wraps to a huge number and fails, while 0x4104 gives 0x104
        // and marks tile 65. Any of a tile's four bytes marks the same tile.
        if (offset - narrow_base(pf) < 0x4000) {
            tilemap_dirty_tile(playfields[pf].narrow, (offset - narrow_base(pf)) / 4);
        }
        // This test is separate from the one above, not an alternative to it: a write can fall in
        // both layers, and the one that WIDE hides is marked too.
        if (offset - wide_base(pf) < 0x8000) {
            tilemap_dirty_tile(playfields[pf].wide, (offset - wide_base(pf)) / 4);
        }
    }
}

void m90_video_control_w(u32 offset, u8 data) { wrapped(video.control, offset) = data; }

// Playfield 1 sits 2 pixels right of its registers, playfield 2 2 pixels left; the wide layers
// start 256 further on.
void set_scroll(int pf) {
    const Playfield& layers = playfields[pf];
    const int adjust = pf == 0 ? 2 : -2;
    const u16 x = control_word(pf == 0 ? 0x02 : 0x06);
    const u16 y = control_word(pf == 0 ? 0x00 : 0x04);
    // With row scroll on, the table's values replace the x register; they are not added to it.
    if (playfield_control(pf) & ROW_SCROLL) {
        // The layers are 64 tiles of 8 pixels high, so 512 rows give each pixel line its own
        // scroll. The count has to be set before the rows are.
        tilemap_set_scroll_row_count(layers.narrow, 512);
        tilemap_set_scroll_row_count(layers.wide, 512);
        for (u32 row = 0; row < 512; ++row) {
            // Row 3 of the second playfield is read from 0xf400 + 6 = 0xf406.
            const u32 entry = rowscroll_table[pf] + 2 * row;
            const int value = make_word(m90_video_data[entry + 1], m90_video_data[entry]);
            tilemap_set_row_xscroll(layers.narrow, int(row), value + adjust);
            tilemap_set_row_xscroll(layers.wide, int(row), value + 256 + adjust);
        }
    } else {
        // Going back to a single row makes row 0's scroll apply to the whole layer; otherwise the
        // other 511 rows would keep their last table values.
        tilemap_set_scroll_row_count(layers.narrow, 1);
        tilemap_set_scroll_row_count(layers.wide, 1);
        tilemap_set_row_xscroll(layers.narrow, 0, x + adjust);
        tilemap_set_row_xscroll(layers.wide, 0, x + 256 + adjust);
    }
    tilemap_set_col_yscroll(layers.narrow, 0, y);
    tilemap_set_col_yscroll(layers.wide, 0, y);
}

void draw_playfield(Bitmap* bitmap, const Rectangle* clip, int pf) {
    Tilemap* layer = (playfield_control(pf) & WIDE) ? playfields[pf].wide : playfields[pf].narrow;
    // The tiles are drawn in two passes by category. The second leaves 1 in the priority map,
    // which is what m90_draw_sprites tests.
    tilemap_render(bitmap, clip, layer, 0, 0);
    tilemap_render(bitmap, clip, layer, 1, 1);
}

// From the last entry to the first; a sprite is one tile wide and 1 to 8 high. Bit 4 of the
// second byte is both the colour's top bit and what puts the sprite before category-1 tiles.
void m90_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // The test comes before the decrement, so the body sees 83 down to 0 and the unsigned counter
    // never wraps inside it.
    for (u32 entry = sprite_entries; entry-- > 0;) {
        const u32 at = sprite_list + 6 * entry;
        const u8 b1 = m90_video_data[at + 1];
        const int y = m90_video_data[at] | (b1 & 1) << 8;
        const int x = m90_video_data[at + 4] | (m90_video_data[at + 5] & 1) << 8;
        const u32 code = make_word(m90_video_data[at + 3], m90_video_data[at + 2]);
        // Bits 5-6 hold the height as a power of two: 0x40 in this byte gives 1 << 2, four tiles
        // or 64 pixels.
        const int height = 1 << bits(b1, 5, 2);
        const bool flip_y = bit(b1, 7);
        const bool flip_x = bit(m90_video_data[at + 5], 1);
        for (int j = 0; j < height; ++j) {
            pdrawgfx(bitmap, Machine->gfx[1], code + (flip_y ? height - 1 - j : j), bits(b1, 1, 4),
                     flip_x, flip_y, x - 16, 512 - y - 16 * height + 16 * j, clip, DRAW_PEN, 0,
                     bit(b1, 4) ? 0 : 2);
        }
    }
}

void video_update_m90(Bitmap* bitmap, const Rectangle* clip) {
    for (int pf = 0; pf < 2; ++pf) {
        const u8 page = playfield_control(pf) & PAGE;
        // The layers keep tiles fetched from the old page, and a change of page writes no video
        // RAM that would mark them, so every tile has to be fetched again.
        if (page != video.shown_page[pf]) {
            video.shown_page[pf] = page;
            tilemap_dirty_all(playfields[pf].narrow);
            tilemap_dirty_all(playfields[pf].wide);
        }
        // This runs on every update because a program can change the row scroll table in RAM
        // without touching a control register.
        set_scroll(pf);
    }
    // The map must be cleared before the playfields are drawn, or category-1 marks from an earlier
    // picture would hide sprites in this one.
    bitmap_fill(priority_map, 0, clip);
    // With the opaque rear playfield off, nothing else would cover the old picture, so the area is
    // filled with pen 0.
    if (playfield_control(1) & PLAYFIELD_OFF) {
        bitmap_fill(bitmap, Machine->pens[0], clip);
    } else {
        draw_playfield(bitmap, clip, 1);
    }
    if (!(playfield_control(0) & PLAYFIELD_OFF)) draw_playfield(bitmap, clip, 0);
    m90_draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

void m90_interrupt() { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, 24); }

void m90_coincounter_w(u32 offset, u8 data) {
    // Only the low byte of the port pair drives the counters; the high byte is ignored so that it
    // can't change them.
    if (offset != 0) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    if (data & 0xfc) error_log_printf("Coin counter %02x\n", data);
}

void m90_bankswitch_w(u32 offset, u8 data) {
    if (offset != 0) return;
    // Only Quiz F-1's ROM list has this region. For the other sets the bank stays as it is and a
    // message is shown.
    if (region_length(REGION_TYPE_USER1) == 0) {
        ui_popup_message("bankswitch with no banked ROM!");
        return;
    }
    // The low four bits choose one of sixteen 64 KB banks, 1 MB in all: 0x13 selects bank 3, at
    // 0x30000.
    bank_select(1, REGION_TYPE_USER1, 0x10000 * (data & 0x0f));
}

void machine_start_m90() { m72_audio_start(); }

// clang-format off
constexpr MapRow<u8> m90_map[] = {
    {0x00000, 0x7ffff, HANDLER_ROM, HANDLER_ROM},
    {0x80000, 0x8ffff, HANDLER_BANK1, HANDLER_ROM},
    {0xa0000, 0xa3fff, HANDLER_RAM, HANDLER_RAM},
    {0xd0000, 0xdffff, HANDLER_RAM, {m90_video_w, &m90_video_data}},
    {0xe0000, 0xe03ff, paletteram_r, {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0xffff0, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

// The bootleg keeps its sprites apart, and its program never reaches the video RAM.
constexpr MapRow<u8> dynablsb_map[] = {
    {0x00000, 0x3ffff, HANDLER_ROM, HANDLER_ROM},
    {0x60000, 0x6000d, HANDLER_RAM, HANDLER_RAM},
    {0x6000e, 0x60fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa0000, 0xa3fff, HANDLER_RAM, HANDLER_RAM},
    {0xd0000, 0xdffff, HANDLER_RAM, {HANDLER_NOP, &m90_video_data}},
    {0xe0000, 0xe03ff, paletteram_r, {paletteram_xBBBBBGGGGGRRRRR_le_w, &paletteram}},
    {0xffff0, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

// Reads and writes have separate rows because the same port number reaches different devices: 0x02
// reads the coin and start inputs but writes the coin counters. From 0x04 on, the input number is
// one less than the port, since 0x03 has no input.
constexpr MapRow<u8> m90_ports[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, HANDLER_NOP, {}},
    {0x04, 0x04, in_port_3_r, {}},
    {0x05, 0x05, in_port_4_r, {}},
    {0x06, 0x06, in_port_5_r, {}},
    {0x07, 0x07, in_port_6_r, {}},
    {0x00, 0x01, {}, m72_sound_command_w},
    {0x02, 0x03, {}, m90_coincounter_w},
    {0x04, 0x05, {}, m90_bankswitch_w},
    {0x80, 0x8f, {}, m90_video_control_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xefff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Port 0x80 also differs by direction: a read takes the main CPU's command, a write sets part of
// the sample address.
constexpr MapRow<u8> sound_ports[] = {
    {0x00, 0x00, {}, YM2151_select_0_w},
    {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x80, 0x80, sound_latch_r, {}},
    {0x80, 0x81, {}, m72_sample_addr_shift5_w},
    {0x82, 0x82, {}, m72_sample_w},
    {0x83, 0x83, {}, m72_sound_irq_ack_w},
    {0x84, 0x84, m72_sample_r, {}},
};

// Bomber Man World's sound program plays no samples.
constexpr MapRow<u8> bbmanw_sound_ports[] = {
    {0x40, 0x40, {}, YM2151_select_0_w},
    {0x41, 0x41, YM2151_status_0_r, YM2151_data_0_w},
    {0x42, 0x42, sound_latch_r, m72_sound_irq_ack_w},
};
// clang-format on

constexpr GraphicsDecodeEntry m90_graphics[] = {
    {REGION_TYPE_GFX1, 0, &m72_tile_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &m72_sprite_layout, 256, 16},
};

constexpr YM2151Interface m90_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(90, 90)},
    .irq_handler = {m72_ym2151_irq_handler},
};

constexpr DACInterface m90_dac{.num = 1, .mixing_level = {60}};

// The other construct functions start from this machine and then replace parts of it, so their
// changes must come after the call to it.
void construct_hasamu(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_V30, 8'000'000)
        ->memory(m90_map)
        .ports(m90_ports)
        .vblank_irq(m90_interrupt);
    // The sound CPU gets 128 NMIs a frame, which at 60 frames a second is 7680 a second.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_ports)
        .vblank_irq(gen_nmi_pulse, 128);
    md.machine_start_fn = machine_start_m90;
    md.machine_reset_fn = m72_init_sound;

    mdesc_set_timing(md, 60, 0);
    // The visible area is 384 x 240 pixels out of the 512 x 512 screen.
    mdesc_set_screen(md, 512, 512, {48, 431, 136, 375});
    md.gfx_decode_list = m90_graphics;
    // The tiles use colours 0-255 and the sprites 256-511, each as 16 sets of 16. At two bytes a
    // colour, that fills the 0x400 bytes of palette RAM.
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, video_start_m90, video_update_m90);

    mdesc_add_sound(md, "ym", m90_ym2151);
    mdesc_add_sound(md, "dac", m90_dac);
}

void construct_bombrman(MachineDescription& md) {
    construct_hasamu(md);
    // This trims 32 pixels from each side, leaving 320 x 240; the screen's full size and the
    // drawing coordinates don't change.
    md.initial_visible_area = {80, 399, 136, 375};
}

void construct_bbmanw(MachineDescription& md) {
    construct_bombrman(md);
    // Only the sound CPU's ports are replaced; its memory map and NMI rate remain those of the
    // base machine.
    mdesc_find_cpu(md, "sound")->ports(bbmanw_sound_ports);
}

void construct_dynablsb(MachineDescription& md) {
    construct_hasamu(md);
    mdesc_find_cpu(md, "main")->memory(dynablsb_map);
    mdesc_find_cpu(md, "main")->clock = 16'000'000;
    // Unlike the other machines, this one has a screen no larger than its visible area, which
    // starts at 0, 0.
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x80, 0x40}), active_low(0x30, IPT_UNKNOWN));
}

// The order here is the input number that m90_ports reads, so moving an entry moves it to another
// port. The third player comes last, as input 6, read at port 0x07.
constexpr auto m90_ports_list = join(
    player(1), player(2),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
         active_low(0x20, IPT_SERVICE_SWITCH), active_low(0xc0, IPT_UNUSED)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()),
    port(joystick_8way(3, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         buttons(3, {0x80, 0x40}), active_low(0x30, IPT_UNKNOWN)));
// clang-format on

// The program's last 16 bytes show again where the V30 starts.
constexpr auto m90_program =
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("cpu1.bin", 0, 0x40000),
         rom_copy(REGION_TYPE_CPU1, 0x3fff0, 0xffff0, 0x10));

constexpr auto m90_roms =
    unnamed(join(m90_program, unnamed_image(REGION_TYPE_CPU2, 0x10000),
                 unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_SOUND1, 0x20000)));

// The added 1 MB holds exactly the sixteen banks that m90_bankswitch_w can select.
constexpr auto quizf1_roms = join(m90_roms, unnamed(unnamed_image(REGION_TYPE_USER1, 0x100000)));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;
constexpr const char* irem = "Irem";

// clang-format off
constexpr GameRecord hasamu{"hasamu", "", "1991", "Hasamu (Japan)", irem,
    construct_hasamu, m90_ports_list, m90_roms, flags};
constexpr GameRecord bombrman{"bombrman", "", "1992", "Bomberman (Japan)",
    "Irem (licensed from Hudson Soft)", construct_bombrman, m90_ports_list, m90_roms, flags};
constexpr GameRecord bbmanw{"bbmanw", "", "1992", "Bomber Man World (World)", irem,
    construct_bbmanw, m90_ports_list, m90_roms, flags | GAMEFLAG_IMPERFECT_SOUND};
constexpr GameRecord riskchal{"riskchal", "", "1993", "Risky Challenge", irem,
    construct_hasamu, m90_ports_list, m90_roms, flags | GAMEFLAG_NOT_WORKING};

// A clone takes from its parent whatever it doesn't override. The US set keeps the World set's
// sound ports and imperfect-sound flag, while the Japanese one goes back to construct_bombrman,
// whose sound ports include the sample ports, and drops the flag.
constexpr GameRecord games[] = {
    hasamu,
    bombrman,
    clone_of(bombrman, "dynablsb", "Dynablaster (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_dynablsb,
              .flags = flags | GAMEFLAG_NOT_WORKING}),
    bbmanw,
    clone_of(bbmanw, "bbmanwj", "Bomber Man World (Japan)",
             {.construct_fn = construct_bombrman, .flags = flags}),
    clone_of(bbmanw, "atompunk", "New Atomic Punk - Global Quest (US)",
             {.manufacturer = "Irem America"}),
    {"quizf1", "", "1992", "Quiz F-1 1,2finish", irem,
     construct_hasamu, m90_ports_list, quizf1_roms, flags | GAMEFLAG_NOT_WORKING},
    riskchal,
    clone_of(riskchal, "gussun", "Gussun Oyoyo (Japan)"),
    {"shisen2", "", "1993", "Shisensho II", "Tamtex",
     construct_hasamu, m90_ports_list, m90_roms, flags | GAMEFLAG_NOT_WORKING},
};
// clang-format on

}  // namespace

// A const at namespace scope is private to its source file by default; extern lets other files
// link to the table.
extern const GameTable m90_games{games};

}  // namespace vesk
