// Konami's Jail Break: a 6809 with an SN76496 and a VLM5030 of its own, a 64 x 32 character map
// kept drawn in a 512 x 256 bitmap that scrolls either by rows or by columns, Green Beret's
// sprites, and an IRQ at each frame and an NMI 500 times a second, each with its own enable.
#include "audio/psg/sn76496.h"
#include "audio/speech/vlm5030.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"

namespace vesk {
namespace {

// The map binds this to 0x1000-0x10bf, 192 bytes, so one pass over the list covers 48 sprites of
// four bytes.
MappedRam<u8> sprites;   // code, attribute, x, y
// Value i is split between bytes i and i + 32, which takes up the whole of 0x2000-0x203f.
MappedRam<u8> scroll_x;  // the low bytes of 32 values, then their high bytes
MappedRam<u8> scroll_dir;

// Both enables start false, so neither interrupt reaches the CPU until the program writes the
// control byte. The interrupt callbacks test them each time they are called.
struct {
    bool irq_enable = false;
    bool nmi_enable = false;
} board;

// --- Video --------------------------------------------------------------------------------------

bool video_start_jailbrek() {
    start_state("jailbrek", board, board.irq_enable, board.nmi_enable);
    // Twice the 256-pixel screen width gives 512 pixels, room for all 64 columns of 8-pixel
    // characters; the 256 lines hold the 32 rows.
    return start_character_bitmap(2 * Machine->mdesc->screen_width, Machine->mdesc->screen_height);
}

// Characters turn over only with the screen.
void draw_character(u32 offset) {
    const u8 attr = colorram[offset];
    const KonamiPlace at = konami8_cell(offset, 64, 32, false, false, screen_flipped_x);
    // Attribute bits 6-7 become code bits 8-9: attribute 0xc5 with code byte 0x12 draws character
    // 0x312 in colour 5. There is no clip rectangle because the cells outside the visible area
    // must be drawn too, ready to be scrolled in.
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] + ((attr & 0xc0u) << 2), attr & 15,
            at.flip_x, at.flip_y, at.x, at.y, nullptr, DRAW_OPAQUE);
}

// The same 32 values move rows across or, with bit 2 of the direction, columns up and down.
void video_update_jailbrek(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_character);
    const bool flipped = screen_flipped_x;
    int values[32];
    for (u32 i = 0; i < 32; ++i) {
        // Low byte 0x10 and high byte 1 make 272.
        const int amount = scroll_x[i] + 256 * scroll_x[i + 32];
        // Turned over, the picture moves the other way, so the sign changes. The extra 256 is the
        // difference between the 512-pixel bitmap and the 256-pixel screen, and brings the
        // mirrored half into view: 272 gives -272 upright and 528 flipped, which is 16 modulo 512.
        // For columns it makes no difference, as the bitmap is 256 lines high.
        values[i] = flipped ? amount + 256 : -amount;
    }
    const Rectangle* area = &Machine->visible_area;
    if (bit(scroll_dir[0], 2)) {
        // The empty list leaves the other axis unscrolled; only one axis moves at a time.
        copybitmap_scroll(bitmap, generic_bitmap, {}, values, area, DRAW_OPAQUE);
    } else {
        copybitmap_scroll(bitmap, generic_bitmap, values, {}, area, DRAW_OPAQUE);
    }

    // Sprites go on after the character layer, whose opaque copy would otherwise wipe them out.
    walk_sprites<4>(sprites.span(), [&](auto sprite) {
        const u8 attr = sprite[1];
        // Attribute bit 7 takes 256 from x so that a sprite can slide in over the left edge: x
        // 0xf8 with the bit set is -8. The flip bits are 4 and 5, and the whole placement is then
        // turned with the screen.
        const KonamiPlace at = konami8_turned(
            {sprite[2] - (bit(attr, 7) ? 256 : 0), sprite[3], bit(attr, 4), bit(attr, 5)}, flipped);
        // Attribute bit 6 adds 256 to the code. Transparency goes by the looked-up colour 0, not
        // by pen 0, so the lookup PROM decides which pens of each colour code are see-through.
        drawgfx(bitmap, Machine->gfx[1], sprite[0] + ((attr & 0x40u) << 2), attr & 15, at.flip_x,
                at.flip_y, at.x, at.y, area, DRAW_COLOR, 0);
    });
}

// Red and green from the first PROM's nibbles, blue from the second's low nibble.
void palette_init_jailbrek(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    constexpr u32 colors = 32;
    constexpr u32 lookups_at = 2 * colors;
    constexpr u32 lookup = 256;
    // The tables need 64 + 2 * 256 = 576 bytes (0x240), exactly the size of the PROM region. With
    // anything smaller, nothing is set at all.
    if (prom.size() < lookups_at + 2 * lookup || colortable.size() < 2 * lookup) return;
    for (u32 i = 0; i < colors; ++i) {
        // The low nibble is red and the high one green: a first byte of 0x5a gives red 10 and
        // green 5.
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[colors + i]));
    }
    // Characters draw from colours 16-31 and sprites from 0-15, so a lookup nibble of 7 means
    // colour 23 for a character but 7 for a sprite. The two halves must agree with the bases 0 and
    // 256 in the graphics list.
    colortable_from_nibbles(colortable.first(lookup), prom.subspan(lookups_at, lookup), 16);
    colortable_from_nibbles(colortable.subspan(lookup, lookup),
                            prom.subspan(lookups_at + lookup, lookup));
}

// --- The board ----------------------------------------------------------------------------------

void jailbrek_control_w(u32, u8 data) {
    // This only records the enables; they take effect when the next interrupt falls due.
    board.irq_enable = bit(data, 0);
    board.nmi_enable = bit(data, 1);
    screen_flip_set(bit(data, 3));
}

void jailbrek_interrupt() {
    // The line is held until the CPU takes the interrupt, so a frame that arrives while the
    // program has IRQs masked is not lost.
    if (board.irq_enable) cpu_set_irq_line(0, 0, LINE_HOLD);
}

void jailbrek_nmi_interrupt() {
    // A pulse suits the 6809's NMI, which responds to an edge: each call must make a new one. At
    // 500 a second, about eight fall in each 60 Hz frame.
    if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// The busy state is in bit 0 and the other bits read as 0.
u8 jailbrek_speech_r(u32) { return VLM5030_busy_r() ? 1 : 0; }

// Each write sets both lines, so a program that changes one must repeat the other's bit. The data
// byte goes through its own address, 0x5000.
void jailbrek_speech_w(u32, u8 data) {
    VLM5030_start_w(bit(data, 1));
    VLM5030_reset_w(bit(data, 2));
}

// clang-format off
constexpr MapRow<u8> jailbrek_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,       {generic_colorram_w, &colorram}},
    {0x0800, 0x0fff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x1000, 0x10bf, HANDLER_RAM,       {HANDLER_RAM, &sprites}},
    {0x1000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x203f, HANDLER_RAM,       {HANDLER_RAM, &scroll_x}},
    {0x2042, 0x2042, {},                {HANDLER_RAM, &scroll_dir}},
    {0x2043, 0x2043, {},                HANDLER_NOP},
    {0x2044, 0x2044, {},                jailbrek_control_w},
    {0x3000, 0x307f, HANDLER_NOP,       HANDLER_RAM},
    {0x3100, 0x3100, in_port_4_r,       SN76496_command_0_w},
    {0x3200, 0x3200, in_port_5_r,       HANDLER_NOP},
    {0x3300, 0x3300, in_port_0_r,       watchdog_kick_w},
    {0x3301, 0x3301, in_port_1_r,       {}},
    {0x3302, 0x3302, in_port_2_r,       {}},
    {0x3303, 0x3303, in_port_3_r,       {}},
    {0x4000, 0x4000, {},                jailbrek_speech_w},
    {0x5000, 0x5000, {},                VLM5030_data_w},
    {0x6000, 0x6000, jailbrek_speech_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr GraphicsDecodeEntry jailbrek_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_nibble_quarters_layout, 256, 16},
};

constexpr SN76496Interface jailbrek_sn76496_interface{
    .num = 1, .baseclock = {1'500'000}, .mixing_level = {100}};

// The speech ROM's region carries no dispose flag, unlike the graphics regions, since the chip
// reads it while the game runs.
constexpr VLM5030Interface jailbrek_vlm5030_interface{
    .baseclock = 3'580'000, .volume = 100, .memory_region = REGION_TYPE_SOUND1};

void construct_jailbrek(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 3'000'000)
        ->memory(jailbrek_map)
        .vblank_irq(jailbrek_interrupt)
        .timed_irq(jailbrek_nmi_interrupt, 500);
    mdesc_set_timing(md, 60, 0);
    // The visible area is 240 x 224, cut from the 256 x 256 screen that also sets the size of the
    // character bitmap.
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = jailbrek_graphics;
    // The 512 lookup entries are 16 colour codes of 16 pens for the characters, then as many for
    // the sprites.
    mdesc_set_palette(md, 32, 512, palette_init_jailbrek);
    mdesc_set_video(md, video_start_jailbrek, video_update_jailbrek);
    mdesc_add_sound(md, "sn76496", jailbrek_sn76496_interface);
    mdesc_add_sound(md, "vlm5030", jailbrek_vlm5030_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto jailbrek_player(int player) {
    // The stick has the low four bits, the buttons bits 4 and 5, and the unused top two read as 1.
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// The order here fixes the port numbers that the memory map reads: ports 0-3 at 0x3300-0x3303,
// port 4 at 0x3100 and port 5 at 0x3200. Moving an entry would put switches at the wrong address.
constexpr auto jailbrek_ports = join(
    konami_service_port, jailbrek_player(1), jailbrek_player(2),
    konami_coinage_known_port("Invalid?"),
    port(dip(0x03, "Lives", {{0x03, "1"}, {0x02, "2"}, {0x01, "3", is_default}, {0x00, "5"}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "30000 70000", is_default}, {0x00, "40000 80000"}}),
         dip(0x30, "Difficulty",
             {{0x30, "Easy", is_default}, {0x20, "Normal"}, {0x10, "Hard"}, {0x00, "Very Hard"}}),
         konami_unused_switch(0x40), konami_demo_sounds),
    port(dip(0x01, "Flip Screen", {{0x01, "Off", is_default}, {0x00, "On"}}),
         dip(0x02, "Upright Controls", {{0x02, "Single", is_default}, {0x00, "Dual"}}),
         konami_unused_switch(0x04), konami_unused_switch(0x08), active_low(0xf0, IPT_UNUSED)));

// --- ROMs ---------------------------------------------------------------------------------------

// Two palette PROMs, then the characters' and the sprites' lookup PROMs.
constexpr auto jailbrek_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x8000, 0x8000),
                 rom_image(REGION_TYPE_GFX1, "", 0x8000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_PROMS, 0x240), rom_series(0x000, 0x020, {"", ""}),
                 rom_series(0x040, 0x100, {"", ""}), rom_image(REGION_TYPE_SOUND1, "", 0x2000)));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord jailbrek{"jailbrek", "", "1986", "Jail Break", "Konami",
    construct_jailbrek, jailbrek_ports, jailbrek_roms, ORIENT_ROT0};

// The clone overrides nothing but its name and title, so a change to the parent's machine, ports
// or ROM layout changes both games.
constexpr GameRecord games[] = {
    jailbrek,
    clone_of(jailbrek, "manhatan", "Manhattan 24 Bunsyo (Japan)"),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern lets other source
// files refer to the table.
extern const GameTable jailbrek_games{games};

}  // namespace vesk
