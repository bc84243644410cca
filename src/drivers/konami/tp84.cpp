// Konami's Time Pilot '84: two 6809 share 2 KB of RAM. The first draws a 32 x 32 character
// playfield, kept in a bitmap that scrolls both ways, and a second character layer whose outer two
// columns on each side make fixed panels; the second owns the sprite list, sees the beam's line,
// and has the sprites drawn line by line from the copies of their list taken as the beam reaches
// each line. A sound Z80 plays three SN76496 through RC filters that address lines choose.
#include "audio/psg/sn76496.h"
#include "audio/stream.h"
#include "core/tracking.h"
#include "drivers/common/characters.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// Serves both as the second CPU's interrupts per frame and as the number of list copies, so that
// each interrupt has a row of its own to fill.
constexpr int lines = 256;
// Equals the size of the window 0x67a0-0x67ff in the second CPU's map.
constexpr u32 sprite_bytes = 0x60;  // 24 entries of 4

MappedRam<u8> panel_videoram;
MappedRam<u8> panel_colorram;
MappedRam<u8> sprites;  // x, code, attribute, y
MappedRam<u8> scroll_x;
MappedRam<u8> scroll_y;
MappedRam<u8> shared;  // the main CPU's, which the second reaches too

struct {
    u8 col0 = 0;  // the palette group of the characters and the sprites
    u8 scanline = 0;
    // Each line's copy of the sprite list, as the program left it when the beam got there.
    u8 line_sprites[lines][sprite_bytes] = {};
} board;

// One flag a cell, set by writes that change the cell and cleared when video_update_tp84() visits
// it.
std::span<u8> panel_dirty;
Bitmap* panel_bitmap = nullptr;

// --- Video --------------------------------------------------------------------------------------

bool video_start_tp84() {
    start_state("tp84", board, board.col0, board.scanline, board.line_sprites);
    if (!video_start_generic()) return false;
    panel_dirty = tracked_array<u8>(videoram_size);
    // Nothing has been drawn yet, so the first update has to visit every cell.
    std::ranges::fill(panel_dirty, 1);
    panel_bitmap =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return !panel_dirty.empty() && panel_bitmap;
}

void draw_character(Bitmap* target, u8 code, u8 attr, u32 offset, const Rectangle* clip) {
    // The attribute gives colour bits 0-3, col0's bits 3-4 become bits 4-5 and its bits 0-2 become
    // bits 6-8. With col0 0x0a and attribute 5 that is 0x80 + 0x10 + 5 = 0x95. The largest result
    // is 511, the last of the 512 sets that tp84_graphics declares.
    const u32 color = (attr & 15u) | (board.col0 & 7u) << 6 | (board.col0 & 0x18u) << 1;
    // Attribute bits 4-5 extend the code to ten bits: 0x20 adds 0x200. Cells run row by row, 32 to
    // a row, so offset 69 lands at x 40, y 16.
    drawgfx(target, Machine->gfx[0], code + ((attr & 0x30u) << 4), color, bit(attr, 6),
            bit(attr, 7), 8 * int(offset % 32), 8 * int(offset / 32 % 32), clip, DRAW_OPAQUE);
}

// Every character's colour depends on this register, so a change marks both layers whole. Sprites
// need no mark, as each update draws them anew. An equal value returns early and spares the
// redraw.
void tp84_col0_w(u32, u8 data) {
    if (board.col0 == data) return;
    board.col0 = data;
    std::ranges::fill(videoram_dirty, 1);
    std::ranges::fill(panel_dirty, 1);
}

void tp84_videoram2_w(u32 offset, u8 data) {
    // Rewriting the same code leaves the bitmap valid, so the cell is not marked.
    if (panel_videoram[offset] == data) return;
    panel_videoram[offset] = data;
    wrapped(panel_dirty, offset) = 1;
}

void tp84_colorram2_w(u32 offset, u8 data) {
    if (panel_colorram[offset] == data) return;
    panel_colorram[offset] = data;
    wrapped(panel_dirty, offset) = 1;
}

void video_update_tp84(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        std::ranges::fill(videoram_dirty, 1);
        std::ranges::fill(panel_dirty, 1);
    }
    // Drawn without a clip, since scrolling can bring any part of the playfield into view.
    redraw_characters(
        [](u32 o) { draw_character(generic_bitmap, videoram[o], colorram[o], o, nullptr); }, false);
    for (u32 offset = 0; offset < panel_dirty.size(); ++offset) {
        // The flag is taken down for the middle columns too, although neither panel shows their
        // cells.
        if (!std::exchange(panel_dirty[offset], 0)) continue;
        const u32 column = offset % 32;
        if (column >= 2 && column < 30) continue;
        draw_character(panel_bitmap, panel_videoram[offset], panel_colorram[offset], offset,
                       &Machine->visible_area);
    }

    // Negated, because a larger scroll value moves the playfield left and up: 8 brings its second
    // column to the left edge.
    const int across[] = {-int(scroll_x[0])};
    const int down[] = {-int(scroll_y[0])};
    copybitmap_scroll(bitmap, generic_bitmap, across, down, &Machine->visible_area, DRAW_OPAQUE);

    // From here `lines` is a rectangle that hides the constant of the same name; it is the part of
    // `clip` inside the visible area.
    Rectangle lines = *clip;
    lines.min_y = std::max(clip->min_y, Machine->visible_area.min_y);
    lines.max_y = std::min(clip->max_y, Machine->visible_area.max_y);
    // The entries come from the per-line copies, not from live sprite RAM, so a list rewritten
    // halfway down the screen shows both its states. Here col0's low three bits sit above the
    // attribute's four, for 128 colour sets. Bit 6 flips when clear, unlike the characters' bit.
    // The y byte counts upwards: 0x40 puts the top at 240 - 64 = 176. Pens that look up colour 0
    // stay transparent.
    konami8_draw_line_sprites<4>(board.line_sprites, lines, [&](const u8* e, Rectangle band) {
        const u8 attr = e[2];
        drawgfx(bitmap, Machine->gfx[1], e[1], (attr & 15u) + ((board.col0 & 7u) << 4),
                !bit(attr, 6), bit(attr, 7), e[0], 240 - e[3], &band, DRAW_COLOR, 0);
    });

    const Rectangle& area = Machine->visible_area;
    // Copied last, so that the panels cover both playfield and sprites. Character columns 0-1 are
    // x 0-15, and columns 30-31 are x 240-255.
    for (const Rectangle panel :
         {Rectangle{0, 15, area.min_y, area.max_y}, Rectangle{240, 255, area.min_y, area.max_y}}) {
        copybitmap(bitmap, panel_bitmap, false, false, 0, 0, &panel, DRAW_OPAQUE);
    }
}

void palette_init_tp84(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 colors = 256;
    constexpr u32 sprites_at = 2048;
    // Five PROMs of 256 bytes are needed: three for the colours, then the characters' and the
    // sprites' lookup. The table needs 2048 entries for each kind. If either is short, nothing is
    // written.
    if (prom.size() < 5 * colors || colortable.size() < sprites_at + 8 * colors) return;
    konami8_rgb_proms(prom);
    const std::span<const u8> characters = prom.subspan(3 * colors, colors);
    const std::span<const u8> sprite_pens = prom.subspan(4 * colors, colors);
    for (u32 bank = 0; bank < 8; ++bank) {
        for (u32 k = 0; k < colors; ++k) {
            const u32 c = characters[k] & 0x0f;
            const u32 s = sprite_pens[k] & 0x0f;
            // Characters use the upper half of the palette: nibble 5 in bank 2 gives 5 + 32 + 128
            // = 165, and the largest result is 255.
            colortable[k + colors * bank] = u16(c + 16 * bank + 128);
            // Sprites use the lower half: nibble 5 in bank 2 gives 37. Nibble 0 gives colour 0 in
            // every bank, which is the colour the sprite drawing leaves out; adding the bank to it
            // would make those pens solid.
            colortable[sprites_at + k + colors * bank] = u16(s ? 16 * bank + s : 0);
        }
    }
}

// --- The CPUs -----------------------------------------------------------------------------------

constexpr int sound_cpu = 2;

// To a Z80 in interrupt mode 0 the vector 0xff is the opcode RST 38h. The written value is not
// used; commands travel through the sound latch.
void tp84_sh_irqtrigger_w(u32, u8) { cpu_set_irq_line_with_vector(sound_cpu, 0, LINE_HOLD, 0xff); }

u8 tp84_scanline_r(u32) { return board.scanline; }

void tp84_6809_interrupt() {
    const u8 line = u8(255 - cpu_getiloops());
    board.scanline = line;
    const std::span<const u8> list = sprites.span();
    std::copy_n(list.begin(), std::min<size_t>(sprite_bytes, list.size()),
                board.line_sprites[line]);
    if (line == 255) gen_irq0_hold();
}

// A four-bit counter that steps every 1024 CPU cycles and wraps after 16384: 5000 cycles read as
// 4.
u8 tp84_sh_timer_r(u32) { return u8(cpu_gettotalcycles() / 1024 & 0x0f); }

// Two address lines choose the first output's capacitors, one line each the others'.
void tp84_filter_w(u32 offset, u8) {
    // The address carries the setting and the data is ignored. A write to 0xa098 has offset bits
    // 3, 4 and 7 set, which gives 517000, 470000 and 0 for the three channels.
    const int farads[3] = {(bit(offset, 3) ? 47000 : 0) + (bit(offset, 4) ? 470000 : 0),
                           bit(offset, 7) ? 470000 : 0, bit(offset, 8) ? 470000 : 0};
    for (int channel = 0; channel < 3; ++channel) {
        stream_set_rc_filter(channel, 1000, 2200, 1000, farads[channel]);
    }
}

// clang-format off
constexpr MapRow<u8> tp84_map[] = {
    {0x2000, 0x2000, {},          HANDLER_RAM},
    {0x2800, 0x2800, in_port_0_r, tp84_col0_w},
    {0x2820, 0x2820, in_port_1_r, {}},
    {0x2840, 0x2840, in_port_2_r, {}},
    {0x2860, 0x2860, in_port_3_r, {}},
    {0x3000, 0x3000, in_port_4_r, HANDLER_RAM},
    {0x3800, 0x3800, {},          tp84_sh_irqtrigger_w},
    {0x3a00, 0x3a00, {},          sound_latch_w},
    {0x3c00, 0x3c00, {},          {HANDLER_RAM, &scroll_x}},
    {0x3e00, 0x3e00, {},          {HANDLER_RAM, &scroll_y}},
    {0x4000, 0x43ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM, {tp84_videoram2_w, &panel_videoram}},
    {0x4800, 0x4bff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x4c00, 0x4fff, HANDLER_RAM, {tp84_colorram2_w, &panel_colorram}},
    {0x5000, 0x57ff, HANDLER_RAM, {HANDLER_RAM, &shared}},
    {0x8000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The row for the sprite list stands ahead of the wider RAM row that contains it, and its write
// side binds `sprites`. The window at 0x8000 reaches the 2 KB that the main map binds to `shared`
// at 0x5000, so the two windows have to keep the same size.
constexpr MapRow<u8> tp84_sub_map[] = {
    {0x2000, 0x2000, tp84_scanline_r,      {}},
    {0x4000, 0x4000, {},                   interrupt_enable_w},
    {0x67a0, 0x67ff, HANDLER_RAM,          {HANDLER_RAM, &sprites}},
    {0x6000, 0x67ff, HANDLER_RAM,          HANDLER_RAM},
    {0x8000, 0x87ff, shared_ram_r<shared>, shared_ram_w<shared>},
    {0xe000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> tp84_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,     HANDLER_RAM},
    {0x6000, 0x6000, sound_latch_r,   {}},
    {0x8000, 0x8000, tp84_sh_timer_r, {}},
    {0xa000, 0xa1ff, {},              tp84_filter_w},
    {0xc000, 0xc000, {},              HANDLER_NOP},
    {0xc001, 0xc001, {},              SN76496_command_0_w},
    {0xc003, 0xc003, {},              SN76496_command_1_w},
    {0xc004, 0xc004, {},              SN76496_command_2_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry tp84_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char_layout, 0, 512},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 2048, 128},
};

// The only sound device of the machine, so its three outputs are the channels 0-2 that
// tp84_filter_w() sets.
constexpr SN76496Interface tp84_sn76496_interface{
    .num = 3, .baseclock = {1'789'772, 1'789'772, 1'789'772}, .mixing_level = {75, 75, 75}};

void construct_tp84(MachineDescription& md) {
    // The order of these calls numbers the CPUs: the Z80 comes third and so answers to
    // `sound_cpu`, 2. Moving a call would send the sound interrupt to another CPU.
    mdesc_add_cpu(md, "main", CPU_M6809, 1'500'000)->memory(tp84_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_M6809, 1'500'000)
        ->memory(tp84_sub_map)
        .vblank_irq(tp84_6809_interrupt, lines);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(tp84_sound_map);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns 100 times a frame, so that values passed through shared RAM and the
    // latch arrive soon enough.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = tp84_graphics;
    mdesc_set_palette(md, 256, 4096, palette_init_tp84);
    mdesc_set_video(md, video_start_tp84, video_update_tp84);
    mdesc_add_sound(md, "sn76496", tp84_sn76496_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto tp84_player(int player) {
    // Bits 6-7 have no switch and read as 1.
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The order fixes which in_port_N_r reads what: system, player 1, player 2, coinage, then the
// switches that the main CPU sees at 0x3000. That last port's masks must not overlap; 0x03, 0x04,
// 0x18 and 0x60 leave bit 7 for the demo sounds.
constexpr auto tp84_ports =
    join(konami_system_port, tp84_player(1), tp84_player(2), konami_coinage_known_port("Invalid"),
         port(dip(0x03, "Lives", {{0x03, "2"}, {0x02, "3", is_default}, {0x01, "5"}, {0x00, "7"}}),
              cabinet(0x04, 0x00),
              dip(0x18, "Bonus",
                  {{0x18, "10000 50000", is_default},
                   {0x10, "20000 60000"},
                   {0x08, "30000 70000"},
                   {0x00, "40000 80000"}}),
              dip(0x60, "Difficulty",
                  {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Medium"}, {0x00, "Hard"}}),
              konami_demo_sounds));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto tp84_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x8000, 0x8000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xe000, 0x2000),
         rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x0000, 0x2000),
         rom_image(REGION_TYPE_GFX1, "", 0x4000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_rgb_proms_roms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord tp84{"tp84", "", "1984", "Time Pilot '84 (set 1)", "Konami",
    construct_tp84, tp84_ports, tp84_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL};

// The clone takes its machine, inputs and ROM layout from `tp84`, so a change there reaches both
// sets.
constexpr GameRecord games[] = {
    tp84,
    clone_of(tp84, "tp84a", "Time Pilot '84 (set 2)"),
};
// clang-format on

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, and then other
// files could not link to the table.
extern const GameTable tp84_games{games};

}  // namespace vesk
