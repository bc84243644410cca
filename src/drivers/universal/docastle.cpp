// Universal's three-Z80 board of Mr. Do's Castle and the games after it. The main CPU runs the
// game and draws a 32x32 tile layer and 16x16 sprites; the second reads the controls and
// switches, drives four SN76496s and flips the screen; the two pass messages through two 9-byte
// buffers whose last byte is the handshake. The third has only its small ROM. Half of each
// tile's sixteen pens are drawn again over the sprites, which gives the picture its depth.
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates a board whose first two Z80s exchange nine-byte messages through board, and describes
// the games that run on it. CPU 0 fills to_second and spins after its last byte until CPU 1 writes
// the last byte of to_main; reading that byte pulses CPU 1's NMI and makes CPU 0 spin again. For
// the picture, changed tiles go into two kept layers, and each frame stacks the full layer, the
// sprites and the partly transparent foreground, in that order. The colour table built at start
// decides which pens each layer shows. The construct template joins maps and palette into the two
// board variants.
constexpr int handshake = 500;
constexpr u32 clear_color = 256;     // the tiles' and sprites' transparent colour
constexpr u32 priority_color = 257;  // a sprite's pen 15, where its priority copy shows

// The names give the direction: CPU 0 reads to_main and writes to_second, CPU 1 does the reverse.
// Both CPUs see the pair at one address range, so a read and a write at the same address reach
// different arrays.
struct {
    u8 to_main[9] = {};    // buffer 0: from CPU 1 to CPU 0
    u8 to_second[9] = {};  // buffer 1: from CPU 0 to CPU 1
} board;

// The second tile layer, copied over the sprites. It keeps its contents between frames and is
// redrawn only together with generic_bitmap, so the two layers must be kept in step.
Bitmap* foreground = nullptr;

// Each buffer is named here beside the struct, so a field added to board needs its own entry in
// this call.
void machine_start_docastle() { start_state("docastle", board, board.to_main, board.to_second); }

bool video_start_docastle() {
    // The layer is made as large as the screen because the frame copies it at 0, 0 without
    // scaling. If it cannot be created, the generic start is not run and the failure is returned.
    foreground = tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return foreground && video_start_generic();
}

// --- The buffers --------------------------------------------------------------------------------

void log_message(const char* who, const u8 (&bytes)[9], u8 last) {
    // The ninth byte comes as a separate argument because both callers log before they store it;
    // bytes[8] still holds the previous message's value at that moment.
    error_log_printf("%s %02x %02x %02x %02x %02x %02x %02x %02x %02x clock = %u\n", who, bytes[0],
                     bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], last,
                     cpu_gettotalcycles());
}

// Reading the answer's last byte wakes the second CPU for the next message and waits for it.
u8 docastle_shared0_r(u32 offset) {
    // The mapped range gives offsets 0 to 8; the remainder keeps any larger offset inside the
    // nine-byte array.
    offset %= 9;
    const u8 value = board.to_main[offset];
    if (offset == 8) {
        error_log_printf("CPU #0 shared0r  clock = %u\n", cpu_gettotalcycles());
        // The pulse comes before the wait: CPU 0 stops here, and only CPU 1's write to byte 8 of
        // the other buffer fires the trigger that releases it. The value was fetched beforehand,
        // so CPU 0 gets the byte as it stood before CPU 1 was woken.
        cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
        cpu_spinuntil_trigger(handshake);
    }
    return value;
}

// The message's last byte makes the main CPU wait for the answer.
void docastle_shared1_w(u32 offset, u8 data) {
    offset %= 9;
    if (offset == 8) {
        // Bytes 0 to 7 are already in the buffer, since their writes take the plain path below;
        // the new last byte is still only in data.
        log_message("CPU #0 shared1w", board.to_second, data);
        board.to_second[8] = data;
        // The byte is stored before the wait, so CPU 1 finds the whole message while CPU 0 spins.
        cpu_spinuntil_trigger(handshake);
        return;
    }
    board.to_second[offset] = data;
}

// Reading the message has no effect on either CPU, not even at byte 8, where it only logs. On this
// side it is the write of the answer that synchronises.
u8 docastle_shared1_r(u32 offset) {
    offset %= 9;
    if (offset == 8) error_log_printf("CPU #1 shared1r  clock = %u\n", cpu_gettotalcycles());
    return board.to_second[offset];
}

// The answer's last byte lets the main CPU run again.
void docastle_shared0_w(u32 offset, u8 data) {
    offset %= 9;
    if (offset == 8) {
        log_message("CPU #1 shared0w", board.to_main, data);
        board.to_main[8] = data;
        // Firing comes after the store: once CPU 0 runs again it may read all nine bytes, and byte
        // 8 has to be the new one by then.
        cpu_fire_trigger(handshake);
        return;
    }
    board.to_main[offset] = data;
}

// Wakes CPU 1 whatever value is written. Unlike the read of byte 8, it lets CPU 0 run on without
// waiting.
void docastle_nmi_trigger_w(u32, u8) { cpu_set_irq_line(1, NMI_LINE, LINE_PULSE); }

// Any access flips the screen off or on; a read gives 0.
u8 docastle_flipscreen_off_r(u32) {
    // The read has the same side effect as the write, so anything that reads this address, even
    // without using the value, turns the flip off.
    screen_flip_set(false);
    return 0;
}
u8 docastle_flipscreen_on_r(u32) {
    screen_flip_set(true);
    return 0;
}
void docastle_flipscreen_off_w(u32, u8) { screen_flip_set(false); }
void docastle_flipscreen_on_w(u32, u8) { screen_flip_set(true); }

// --- Colours ------------------------------------------------------------------------------------

// Do's Castle draws its tiles' pens 8-15 over the sprites, Do! Run Run pens 0-7.
template <bool UpperHalfBehind>
void palette_init(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // A short PROM or table leaves palette and table untouched. Only the first 0x100 bytes of the
    // 0x200-byte PROM region are used.
    if (prom.size() < 0x100 || table.size() < 2048) return;
    for (u32 i = 0; i < 256; ++i) {
        // Red takes bits 5-7, green bits 2-4 and blue only bits 0-1. The three weights add up to
        // 0xff, but blue's two reach just 0xdc: 0xe0 gives pure full red, 0x03 gives blue at 0xdc.
        const u8 v = prom[i];
        palette_set_color(i, u8(0x23 * bit(v, 5) + 0x4b * bit(v, 6) + 0x91 * bit(v, 7)),
                          u8(0x23 * bit(v, 2) + 0x4b * bit(v, 3) + 0x91 * bit(v, 4)),
                          u8(0x4b * bit(v, 0) + 0x91 * bit(v, 1)));
    }
    // These two lie beyond the 256 PROM colours. No sum of the weights above is 1 or 2, so no PROM
    // colour has the same shade as either.
    palette_set_color(clear_color, 1, 1, 1);
    palette_set_color(priority_color, 2, 2, 2);
    for (u32 code = 0; code < 32; ++code) {
        for (u32 pen = 0; pen < 16; ++pen) {
            // Each code has eight colours, and pens 8-15 repeat those of pens 0-7. Code 3 with pen
            // 10 gives 24 + 2 = 26.
            const u16 color = u16(8 * code + (pen & 7));
            const bool low = pen < 8;
            // The table is four blocks of 512 entries, 32 codes of 16 pens each. This first block
            // shows every pen and serves the tile layer below the sprites.
            table[16 * code + pen] = color;
            // Tile codes 32-63, for the foreground. Code 3 with pen 10 is entry 512 + 48 + 10 =
            // 570: it holds 26 when the upper half is in front and 256, transparent, when
            // UpperHalfBehind is set.
            table[512 + 16 * code + pen] = UpperHalfBehind
                                               ? (low ? u16(8 * code + pen) : u16(clear_color))
                                               : (low ? u16(clear_color) : color);
            // Sprite codes 0-31 show only pens 8-14; pens 0-7 and 15 are transparent.
            table[1024 + 16 * code + pen] = low || pen == 15 ? u16(clear_color) : color;
            // Sprite codes 32-63 are the reverse for pen 15: it alone is opaque, so drawing a
            // sprite with its code plus 32 touches nothing but its pen 15 dots.
            table[1536 + 16 * code + pen] = u16(pen == 15 ? priority_color : clear_color);
        }
    }
}

// These are references to instances of the template, named so that they can be passed to construct
// as template arguments.
inline constexpr auto& palette_init_docastle = palette_init<false>;
inline constexpr auto& palette_init_dorunrun = palette_init<true>;

// --- The frame ----------------------------------------------------------------------------------

void video_update_docastle(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& area = Machine->visible_area;
    const bool flipped = screen_flipped_x != 0;
    // Both layers are redrawn from the same dirty marks. Drawing one of them in a separate pass
    // would need marks of its own.
    redraw_dirty_characters([&](u32 offset) {
        int sx = int(offset % 32);
        int sy = int(offset / 32);
        // Flipping mirrors the position as well as the tile: offset 70 is column 6, row 2, and
        // lands at column 25, row 29.
        if (flipped) {
            sx = 31 - sx;
            sy = 31 - sy;
        }
        const u8 attributes = colorram[offset];
        // Attribute bit 5 selects the second 256 of the 512 tiles, so video RAM 0x12 with the bit
        // set is tile 0x112. The low five bits are the colour code.
        const u32 code = videoram[offset] + bit(attributes, 5) * 256u;
        // Adding 32 to the code moves the foreground's copy into the table's second block. It is
        // drawn opaque although half its pens are transparent: the transparent colour itself has
        // to be written, or dots of the tile that stood there before would stay.
        for (const auto& [target, colors] : {std::pair{generic_bitmap, 0u}, {foreground, 32u}}) {
            drawgfx(target, Machine->gfx[0], code, (attributes & 0x1fu) + colors, flipped, flipped,
                    8 * sx, 8 * sy, &area, DRAW_OPAQUE);
        }
    });
    copy_generic_bitmap(bitmap, clip);
    // The map is refilled before the sprites of each frame, as pdrawgfx works against it; marks
    // from the last frame must not carry over.
    bitmap_fill(priority_map, 1, clip);
    // Entries are four bytes: y, x, flips with colour, and code. They are taken from the end of
    // sprite RAM to its start.
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        int x = sprite[1];
                        int y = sprite[0];
                        bool flip_x = bit(sprite[2], 6);
                        bool flip_y = bit(sprite[2], 7);
                        // The mirror of a 16-dot sprite on a 256-dot screen starts at 256 - 16 -
                        // x: one at 40 covers 40-55 and moves to 200-215.
                        if (flipped) {
                            x = 240 - x;
                            y = 240 - y;
                            flip_x = !flip_x;
                            flip_y = !flip_y;
                        }
                        // Sprites use the same 32 colour codes as tiles; bit 5 of the byte is
                        // ignored.
                        const u32 color = sprite[2] & 0x1f;
                        pdrawgfx(bitmap, Machine->gfx[1], sprite[3], color, flip_x, flip_y, x, y,
                                 clip, DRAW_COLOR, clear_color, 0);
                        // The second copy draws pen 15 alone, with mask 2, which is bit 1, for the
                        // value 1 the priority map was filled with. The first copy passes mask 0.
                        pdrawgfx(bitmap, Machine->gfx[1], sprite[3], color + 32, flip_x, flip_y, x,
                                 y, clip, DRAW_COLOR, clear_color, 2);
                    },
                    {.backwards = true});
    // Has to come last. Dots of the foreground that hold the transparent colour leave the sprite
    // or lower tile layer visible.
    copybitmap(bitmap, foreground, false, false, 0, 0, &area, DRAW_COLOR, clear_color);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> docastle_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x97ff, HANDLER_RAM,        HANDLER_RAM},
    {0x9800, 0x99ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xa000, 0xa008, docastle_shared0_r, docastle_shared1_w},
    {0xa800, 0xa800, {},                 watchdog_kick_w},
    {0xb000, 0xb3ff, {},                 {generic_videoram_w, &videoram, &videoram_size}},
    {0xb400, 0xb7ff, {},                 {generic_colorram_w, &colorram}},
    {0xb800, 0xbbff, generic_videoram_r, {}},
    {0xbc00, 0xbfff, generic_colorram_r, {}},
    {0xe000, 0xe000, {},                 docastle_nmi_trigger_w},
};

// RAM and sprite RAM lie below 0x4000 here, with program on both sides. Video and colour RAM have
// no read rows, and 0xb800, where the other map reads video RAM back, is the NMI trigger.
constexpr MapRow<u8> dorunrun_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x2000, 0x37ff, HANDLER_RAM,        HANDLER_RAM},
    {0x3800, 0x39ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x4000, 0x9fff, HANDLER_ROM,        HANDLER_ROM},
    {0xa000, 0xa008, docastle_shared0_r, docastle_shared1_w},
    {0xa800, 0xa800, {},                 watchdog_kick_w},
    {0xb000, 0xb3ff, {},                 {generic_videoram_w, &videoram, &videoram_size}},
    {0xb400, 0xb7ff, {},                 {generic_colorram_w, &colorram}},
    {0xb800, 0xb800, {},                 docastle_nmi_trigger_w},
};

// Each input port reads at two addresses, 0x80 apart; 0xc004 and 0xc084 flip the screen.
constexpr MapRow<u8> second_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,               HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,               HANDLER_RAM},
    {0xc001, 0xc001, in_port_4_r,               {}},
    {0xc081, 0xc081, in_port_4_r,               {}},
    {0xc002, 0xc002, in_port_3_r,               {}},
    {0xc082, 0xc082, in_port_3_r,               {}},
    {0xc003, 0xc003, in_port_0_r,               {}},
    {0xc083, 0xc083, in_port_0_r,               {}},
    {0xc005, 0xc005, in_port_1_r,               {}},
    {0xc085, 0xc085, in_port_1_r,               {}},
    {0xc007, 0xc007, in_port_2_r,               {}},
    {0xc087, 0xc087, in_port_2_r,               {}},
    {0xc004, 0xc004, docastle_flipscreen_off_r, docastle_flipscreen_off_w},
    {0xc084, 0xc084, docastle_flipscreen_on_r,  docastle_flipscreen_on_w},
};

// The part of CPU 1's map that moves between boards. Reads take CPU 0's message and writes give
// the answer, and the sound chips sit 0x400 apart: a Sound of 0xe000 puts them at 0xe000, 0xe400,
// 0xe800 and 0xec00.
template <u32 Buffers, u32 Sound>
constexpr MapRow<u8> second_extra[] = {
    {Buffers,          Buffers + 8,      docastle_shared1_r, docastle_shared0_w},
    {Sound,            Sound,            {},                 SN76496_command_0_w},
    {Sound + 0x400,    Sound + 0x400,    {},                 SN76496_command_1_w},
    {Sound + 0x800,    Sound + 0x800,    {},                 SN76496_command_2_w},
    {Sound + 0xc00,    Sound + 0xc00,    {},                 SN76496_command_3_w},
};

// The two boards swap the buffers' and the sound chips' addresses. Giving a program the wrong map
// would send its answers to a sound chip and leave CPU 0 spinning.
constexpr auto docastle_second_map = join_maps(second_rows, second_extra<0xa000, 0xe000>);
constexpr auto dorunrun_second_map = join_maps(second_rows, second_extra<0xe000, 0xa000>);

// With no RAM, ports or shared addresses, this CPU has no way to affect the other two.
constexpr MapRow<u8> third_map[] = {
    {0x0000, 0x0100, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// Four bits a pixel, packed, rows one after another.
constexpr GraphicsLayout packed(u16 size, u32 count) {
    // One element takes size x size x 4 bits: 256 bits or 32 bytes for a tile, 1024 bits or 128
    // bytes for a sprite. The increment has to fit 16 bits, which a size of 128 would no longer
    // do.
    return {.width = size,
            .height = size,
            .total = count,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = steps(0, size, 4),
            .y_offset = steps(0, size, size * 4),
            .element_increment = u16(size * size * 4)};
}

// The counts fill the graphics regions exactly: 512 tiles of 32 bytes are 0x4000, and 256 sprites
// of 128 bytes are 0x8000.
constexpr GraphicsLayout tile_layout = packed(8, 512);
constexpr GraphicsLayout sprite_layout = packed(16, 256);

// Each set has 64 codes of 16 pens, 1024 entries, so the sprites start where the tiles end. The
// frame's "plus 32" relies on this.
constexpr GraphicsDecodeEntry docastle_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 1024, 64},
};

constexpr SN76496Interface docastle_sn76496{
    .num = 4,
    .baseclock = {4'000'000, 4'000'000, 4'000'000, 4'000'000},
    .mixing_level = {25, 25, 25, 25}};

template <const auto& MainMap, const auto& SecondMap, auto PaletteInit>
void construct(MachineDescription& md) {
    // The order of these calls numbers the CPUs. The handlers raise the NMI on number 1, so the
    // second CPU must stay second.
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->memory(MainMap).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "second", CPU_Z80, 4'000'000)->memory(SecondMap).vblank_irq(gen_irq0_hold, 8);
    mdesc_add_cpu(md, "third", CPU_Z80, 4'000'000)->memory(third_map);
    md.machine_start_fn = machine_start_docastle;

    mdesc_set_timing(md, 60, 0);
    // Shows 240 by 192 dots, which is tile columns 1-30 and rows 4-27 of the 32x32 layer.
    mdesc_set_screen(md, 256, 256, {8, 247, 32, 223});
    md.gfx_decode_list = docastle_graphics;
    // 258 is the PROM's 256 colours and the two special ones; 2048 is the four blocks of 512. With
    // a smaller table, palette_init would return without filling it.
    mdesc_set_palette(md, 258, 2048, PaletteInit);
    mdesc_set_video(md, video_start_docastle, video_update_docastle);
    mdesc_add_sound(md, "sn76496", docastle_sn76496);
}

// The main map, second map and palette belong together and have to be changed as a set.
constexpr auto construct_docastle =
    construct<docastle_map, docastle_second_map, palette_init_docastle>;
constexpr auto construct_dorunrun =
    construct<dorunrun_map, dorunrun_second_map, palette_init_dorunrun>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits stick_1{.up = 0x02, .down = 0x08, .left = 0x04, .right = 0x01};
// Player 1's bits shifted left by four, so that both sticks share the one byte of port 0.
constexpr StickBits stick_2{.up = 0x20, .down = 0x80, .left = 0x40, .right = 0x10};

// clang-format off
constexpr auto controls = join(
    port(joystick_4way(1, stick_1), joystick_4way(2, stick_2)),
    port(buttons(1, {0x01}), active_low(0x08, IPT_START1), buttons(2, {0x10}),
         active_low(0x80, IPT_START2), active_low(0x66, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_TILT), active_low(0x04, IPT_COIN3),
         unknown_settings<0x08>("Freeze"), active_low(0x10, IPT_COIN2),
         active_low(0x20, IPT_COIN1), active_low(0xc2, IPT_UNKNOWN)));

// Position in the join is the port number: controls supplies 0-2, the first switch bank is 3 and
// the coin settings are 4, the numbers that second_rows maps at 0xc002 and 0xc001.
constexpr auto docastle_ports = join(
    controls,
    port(unknown_settings<0x03>("Difficulty"), rack_test(0x04),
         dip(0x10, "Extra", {{0x10, "Easy", is_default}, {0x00, "Hard"}}),
         cabinet(0x20, 0x00),
         dip(0xc0, "Lives", {{0x00, "2"}, {0xc0, "3", is_default}, {0x80, "4"}, {0x40, "5"}}),
         active_low(0x08, IPT_UNKNOWN)),
    port(unknown_settings<0x0f>("Coin B", 0x0f), unknown_settings<0xf0>("Coin A", 0xf0)));

// Which of the other games' switches does what is not known.
constexpr auto unknown_ports =
    join(controls, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names and places are not known: one file for each region's ROM.
template <u32 Program>
constexpr auto board_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, Program),
                                 rom_region(REGION_TYPE_CPU2, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x4000),
                                 rom_region(REGION_TYPE_CPU3, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x0100),
                                 unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_PROMS, 0x200));

// Do! Run Run's program lies below 0x2000 and from 0x4000 to 0x9fff.
constexpr auto dorunrun_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0x0000, 0x2000),
    rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x4000, 0x6000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x4000),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x0100),
    unnamed_image(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x8000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x200));

// 0x8000 bytes fill the ROM range 0x0000-0x7fff of docastle_map.
constexpr auto& docastle_roms = board_roms<0x8000>;

constexpr const char* universal = "Universal";

constexpr GameRecord docastle{"docastle",     "",
                              "1983",         "Mr. Do's Castle (set 1)",
                              universal,      construct_docastle,
                              docastle_ports, docastle_roms,
                              ORIENT_ROT270};
constexpr GameRecord dorunrun{
    "dorunrun",    "", "1984", "Do! Run Run (set 1)", universal, construct_dorunrun, unknown_ports,
    dorunrun_roms, 0};

// Clones take a parent's record and replace what the last argument names. So dorunruc gets the
// Do's Castle machine and ROM list but keeps the unknown switches of its parent, dorunrun.
constexpr GameRecord games[] = {
    docastle,
    clone_of(docastle, "docastl2", "Mr. Do's Castle (set 2)"),
    clone_of(docastle, "douni", "Mr. Do vs. Unicorns"),
    dorunrun,
    clone_of(dorunrun, "dorunru2", "Do! Run Run (set 2)"),
    clone_of(dorunrun, "dorunruc", "Do! Run Run (Do's Castle hardware)",
             {.construct_fn = construct_docastle, .rom_list = docastle_roms}),
    clone_of(dorunrun, "spiero", "Super Pierrot (Japan)", {.year = "1987"}),
    {"dowild", "", "1984", "Mr. Do's Wild Ride", universal, construct_dorunrun, unknown_ports,
     dorunrun_roms, 0},
    {"jjack", "", "1984", "Jumping Jack", universal, construct_dorunrun, unknown_ports,
     dorunrun_roms, ORIENT_ROT270},
    {"kickridr", "", "1984", "Kick Rider", universal, construct_dorunrun, unknown_ports,
     dorunrun_roms, 0},
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so the
// word is needed for other code to link to the table.
extern const GameTable docastle_games{games};

}  // namespace vesk
