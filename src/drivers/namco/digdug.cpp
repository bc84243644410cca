// Dig Dug: the Namco three-Z80 board with its playfield taken from a map ROM (four maps of 36 x 28
// cells, chosen by latches), a one-bit character layer over it, and sprites of 16 x 16 or
// 32 x 32. The custom I/O chip counts coins in two slots and hands over the switches.
#include "drivers/namco/galaga_board.h"
#include "drivers/namco/galaga_stars.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// --- The custom I/O chip ------------------------------------------------------------------------

constexpr CreditRules digdug_credits{
    .free_play = 2, .coin_bits = {0x01, 0x02, 0x00}, .start1 = 0x10, .start2 = 0x20};

// These index board.latch by write offset, so the order is the address order from 0xa000. The
// SELECT pair picks one of four maps and the COLOR pair one of four colour banks for it.
enum Latch { SELECT_LOW, SELECT_HIGH, CHARACTER_COLOR, PLAYFIELD_OFF, COLOR_LOW, COLOR_HIGH };

struct {
    CustomIoChip chip;
    u8 latch[6]{};  // bit 0 of each
} board;

// Offsets into this count from CPU address 0x8000. The main_map row fills it in, and the other two
// CPUs reach the same bytes through shared_r and shared_w.
MappedRam<u8> shared;

// Recording the command also starts or stops the chip's NMI timer, so it happens for every value
// written, including those that change no mode here. After 0xa1 the chip hands over raw switches;
// 0xc1 or 0xe1 returns it to counting credits.
void digdug_customio_w(u32, u8 data) {
    if (data != CUSTOMIO_IDLE && data != 0x71) log_customio_command(0, data);
    CustomIoChip& chip = board.chip;
    customio_command(chip, data);
    if (data == 0xb1) chip.credits = 0;
    if (data == 0xa1) chip.switch_mode = true;
    if (data == 0xc1 || data == 0xe1) chip.switch_mode = false;
}

u8 digdug_customio_r(u32) { return board.chip.command; }

// In credit mode the four stick bits are replaced by a direction code, while the high nibble
// passes through. With only bit 1 low, 0xfd becomes 2 | 0xf0 = 0xf2; a centred stick gives 8 in
// the low nibble.
u8 player(GalagaPort number) {
    const u8 in = u8(input_port_read(number));
    return board.chip.switch_mode ? in : u8(direction_4way(in) | (in & 0xf0));
}

// The answer depends on the last command written. Under 0x71 in credit mode a read of offset 0 has
// side effects: customio_credits counts coins and takes credits for the start buttons, so an extra
// read can count a coin again.
u8 digdug_customio_data_r(u32 offset) {
    CustomIoChip& chip = board.chip;
    switch (chip.command) {
    case 0xb1: return offset <= 2 ? 0 : 0xff;
    case 0x71:
        if (offset == 0) {
            return chip.switch_mode ? u8(input_port_read(COINS))
                                    : customio_credits(chip, digdug_credits);
        }
        if (offset == 1) return player(PLAYER1);
        if (offset == 2) return player(PLAYER2);
        return 0xff;
    case 0xd2:
        if (offset == 0) return u8(input_port_read(DIP_A));
        if (offset == 1) return u8(input_port_read(DIP_B));
        return 0xff;
    default: return 0xff;
    }
}

// The byte is stored before the command is looked at. Under 0xc1 the write to offset 8 is the
// trigger, so the program must have written bytes 2 to 5 by then: coins and credits for slot 0,
// then for slot 1. Low nibbles alone count: 0x01 and 0x02 in bytes 2 and 3 give two credits for
// one coin.
void digdug_customio_data_w(u32 offset, u8 data) {
    CustomIoChip& chip = board.chip;
    customio_data(chip, offset) = data;
    log_customio_write(0, offset, data);
    if (chip.command == 0xc1 && offset == 8) {
        customio_set_coinage(chip, 0, chip.data[2] & 0x0f, chip.data[3] & 0x0f);
        customio_set_coinage(chip, 1, chip.data[4] & 0x0f, chip.data[5] & 0x0f);
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 sprite_codes_at = 0x0b80;   // code, colour
constexpr u32 sprite_places_at = 0x1380;  // y, x
constexpr u32 sprite_flags_at = 0x1b80;   // flips, then disable
// Two bytes for each sprite in each of the three tables, hence 64 sprites.
constexpr u32 sprite_bytes = 0x80;
constexpr u32 map_size = 0x400;

// The colour table has three runs whose starts must match digdug_graphics: characters from 0 (8
// colours of 2 pens), sprites from 16 and map tiles from 272 (64 colours of 4 pens each), 528
// entries in total.
void palette_init_digdug(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    galaga_prom_palette(prom);
    for (u32 code = 0; code < 8; ++code) {
        colortable[2 * code] = 0;
        // Pen 1 of the characters takes the odd palette entries downwards: colour 0 gives 31,
        // colour 7 gives 17.
        colortable[2 * code + 1] = u16(31 - 2 * code);
    }
    // The PROM's low nibble counts down from the top of a 16-colour half: sprites land in 0 to 15,
    // map tiles in 16 to 31.
    for (u32 i = 0; i < 256; ++i) colortable[16 + i] = u16(15 - (prom[0x20 + i] & 0x0f));
    for (u32 i = 0; i < 256; ++i) colortable[272 + i] = u16(31 - (prom[0x120 + i] & 0x0f));
}

// Nothing needs allocating, because each update draws the whole picture straight from shared RAM
// and the latches.
bool video_start_digdug() { return true; }

void digdug_vh_latch_w(u32 offset, u8 data) {
    // The memory maps send sixteen addresses here but there are six latches, so the check keeps
    // offsets 6 to 15 from writing past the array.
    if (offset < std::size(board.latch)) board.latch[offset] = bit(data, 0);
}

void digdug_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

void draw_playfield(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    const bool with_map = !board.latch[PLAYFIELD_OFF];
    const std::span<const u8> maps = region_bytes(REGION_TYPE_GFX4);
    // With both select latches set this is 3 * 0x400 = 0xc00, the last quarter of the 0x1000-byte
    // map ROM.
    const u32 map = (board.latch[SELECT_LOW] | board.latch[SELECT_HIGH] << 1) * map_size;
    const u32 map_color = 16 * (board.latch[COLOR_LOW] | board.latch[COLOR_HIGH] << 1);
    for (u32 offset = 0; offset < 0x400; ++offset) {
        PacmanCell cell = pacman_cell(offset);
        // A flipped screen needs both steps: the cell moves to the opposite corner, (0, 0) to (35,
        // 27), and drawgfx mirrors its pixels.
        if (flip) cell = {35 - cell.column, 27 - cell.row};
        const int x = 8 * cell.column, y = 8 * cell.row;
        const u8 code = shared[offset];
        // The colour comes out of the character code itself: bits 5 to 7, with bit 4 merged into
        // the lowest. Code 0x50 gives 2 | 1 = 3. The result stays within the eight character
        // colours.
        const u32 color = code >> 5 | bit(code, 4);
        // Without the map there is nothing underneath to show through, so the character is drawn
        // opaque and covers the last frame's pixels.
        if (!with_map) {
            drawgfx(bitmap, Machine->gfx[0], code, color, flip, flip, x, y, clip, DRAW_OPAQUE);
            continue;
        }
        const u8 tile = wrapped(maps, map + offset);
        // The map byte picks the tile, and its high nibble picks the colour within the bank: tile
        // 0x35 in bank 2 uses colour 3 + 32 = 35.
        drawgfx(bitmap, Machine->gfx[2], tile, (tile >> 4) + map_color, flip, flip, x, y, clip,
                DRAW_OPAQUE);
        // Codes 0x7f and 0xff leave the map cell bare. Other characters are laid over it with pen
        // 0 transparent.
        if ((code & 0x7f) != 0x7f) {
            drawgfx(bitmap, Machine->gfx[0], code, color, flip, flip, x, y, clip, DRAW_PEN, 0);
        }
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    // The quarters of a large sprite from the top left, for each pair of flips (x, y).
    constexpr u8 quarters[4][4] = {{2, 3, 0, 1}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}};
    for (u32 offset = 0; offset < sprite_bytes; offset += 2) {
        if (bit(shared[sprite_flags_at + offset + 1], 1)) continue;
        u32 code = shared[sprite_codes_at + offset];
        const u32 color = shared[sprite_codes_at + offset + 1];
        // The byte less 40 runs from -40 to 215, and the test below moves anything under 8 up by
        // 256. Byte 48 stays at 8, while byte 47 becomes 7 and then 263, so sx ends between 8 and
        // 263.
        int sx = shared[sprite_places_at + offset + 1] - 40;
        const int sy = 224 - shared[sprite_places_at + offset];
        const u8 flags = shared[sprite_flags_at + offset];
        // A sprite's own flip and the screen flip cancel out when both are set.
        const bool flipx = bit(flags, 0) != flip, flipy = bit(flags, 1) != flip;
        if (sx < 8) sx += 256;
        if (code < 0x80) {
            drawgfx(bitmap, Machine->gfx[1], code, color, flipx, flipy, sx, sy, clip, DRAW_PEN, 0);
            continue;
        }
        // Codes from 0x80 up are large sprites of four consecutive pictures. The low six bits
        // count groups of four and the top two bits are merged in: 0x85 becomes 0x80 | 0x14 =
        // 0x94.
        code = (code & 0xc0) | (code & 0x3f) << 2;
        // The row is chosen by the two flips, and its entries follow the order of places: lower
        // left, lower right, upper left, upper right. Unflipped, the lower left part is code + 2
        // and the upper left is code itself; a flip has to swap the parts as well as mirror each
        // one.
        const u8* order = quarters[2 * flipx + flipy];
        constexpr int places[4][2] = {{0, 0}, {16, 0}, {0, -16}, {16, -16}};
        for (int part = 0; part < 4; ++part) {
            drawgfx(bitmap, Machine->gfx[1], code + order[part], color, flipx, flipy,
                    sx + places[part][0], sy + places[part][1], clip, DRAW_PEN, 0);
        }
    }
}

void video_update_digdug(Bitmap* bitmap, const Rectangle* clip) {
    // The playfield must come first: it paints its cells opaquely and would wipe out sprites drawn
    // before it.
    draw_playfield(bitmap, clip);
    draw_sprites(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_digdug() {
    galaga_class_start();
    start_state("digdug", board, board.latch);
    // This creates the NMI timer that machine_init_digdug stops through customio_reset, so it has
    // to run before the first reset. The 0 sends the NMIs to the main CPU.
    customio_start(board.chip, "digdug_customio", 0);
}

void machine_init_digdug() {
    board.chip.credits = 0;
    // No NMI comes from the chip after a reset until the program writes a command other than idle.
    customio_reset(board.chip);
    galaga_board = {};
    galaga_class_reset();
}

constexpr auto& shared_r = shared_ram_r<shared>;
constexpr auto& shared_w = shared_ram_w<shared>;

// The sub CPU's program clears this byte at the top of its wait for the next frame, and then
// only polls it: from that write on, nothing runs until its interrupt.
constexpr u32 sub_idle_at = 0x1b3d;
constexpr u32 sub_idle_pc = 0x1df1;

void digdug_sub_idle_w(u32, u8 data) {
    shared[sub_idle_at] = data;
    // Both conditions matter: the same byte may be cleared by some other instruction, and the CPU
    // must run on after that. The store comes first so that the byte is already clear while the
    // CPU sleeps.
    if (data == 0 && activecpu_get_reg(REG_PREVIOUSPC) == sub_idle_pc) cpu_spinuntil_int();
}

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x6820, 0x6820, {},                     galaga_interrupt_enable_1_w},
    {0x6821, 0x6821, {},                     galaga_interrupt_enable_2_w},
    {0x6822, 0x6822, {},                     galaga_interrupt_enable_3_w},
    {0x6823, 0x6823, {},                     galaga_class_halt_w<HaltRule::bit0>},
    {0x6825, 0x6827, {},                     HANDLER_NOP},
    {0x6830, 0x6830, {},                     watchdog_kick_w},
    {0x7000, 0x700f, digdug_customio_data_r, digdug_customio_data_w},
    {0x7100, 0x7100, digdug_customio_r,      digdug_customio_w},
    {0x8000, 0x9fff, HANDLER_RAM,            {HANDLER_RAM, &shared}},
    {0xa007, 0xa007, {},                     digdug_flipscreen_w},
    {0xa000, 0xa00f, {},                     digdug_vh_latch_w},
};

// The one-byte row at 0x8000 + 0x1b3d = 0x9b3d lies inside the RAM range and is listed ahead of
// it, as 0xa007 is ahead of the latch range in main_map. It handles writes alone.
constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x6821, 0x6821, {},          galaga_interrupt_enable_2_w},
    {0x6830, 0x6830, {},          watchdog_kick_w},
    {0x8000 + sub_idle_at, 0x8000 + sub_idle_at, {}, digdug_sub_idle_w},
    {0x8000, 0x9fff, shared_r,    shared_w},
    {0xa000, 0xa00f, {},          digdug_vh_latch_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x6800, 0x681f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0x6822, 0x6822, {},          galaga_interrupt_enable_3_w},
    {0x8000, 0x9fff, shared_r,    shared_w},
};
// clang-format on

// One plane, the leftmost pixel in the lowest bit.
constexpr GraphicsLayout character_layout{
    .width = 8,
    .height = 8,
    .total = 128,
    .planes = 1,
    .plane_offset = {0},
    .x_offset = steps(7, 8, -1),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64,
};

constexpr GraphicsLayout tile_layout = with_total(pacman_character_layout, 256);

// The last two numbers are the first colour table entry and the count of colours; they have to
// agree with palette_init_digdug.
constexpr GraphicsDecodeEntry digdug_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &galaga_sprite_layout, 16, 64},
    {REGION_TYPE_GFX3, 0, &tile_layout, 272, 64},
};

void construct_digdug(MachineDescription& md) {
    construct_galaga_class(md, GALAGA_CLOCK, main_map, sub_map, sound_map);
    md.machine_start_fn = machine_start_digdug;
    md.machine_reset_fn = machine_init_digdug;

    md.gfx_decode_list = digdug_graphics;
    mdesc_set_palette(md, 32, 528, palette_init_digdug);
    mdesc_set_video(md, video_start_digdug, video_update_digdug);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto digdug_player(int player) {
    return port(joystick_4way(player, namco_stick), namco_fire(player));
}

// The switches read high when on; what each does is not known.
constexpr auto digdug_ports = join(
    port(unknown_switches<0xff>(Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    digdug_player(1), digdug_player(2),
    port(active_low(0x01, IPT_COIN1 | ipf_impulse(1)), active_low(0x02, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x0c, IPT_UNUSED),
         active_low(0x10, IPT_START1 | ipf_impulse(1)), active_low(0x20, IPT_START2 | ipf_impulse(1)),
         active_low(0x40, IPT_UNUSED), service_switch(0x80)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto digdug_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x1000, {"", ""}),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0x0000, 0x1000),
    rom_region(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
    rom_load("", 0x0000, 0x0800),
    rom_image(REGION_TYPE_GFX2, "", 0x4000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX4, "", 0x1000),
    rom_region(REGION_TYPE_PROMS, 0x220),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x100),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord digdug{"digdug", "", "1982", "Dig Dug (set 1)", "Namco",
    construct_digdug, digdug_ports, digdug_roms, ORIENT_ROT90};

// The clones here name no ports or ROM list of their own, so a change to those of digdug reaches
// them too.
constexpr GameRecord games[] = {
    digdug,
    clone_of(digdug, "digdugb", "Dig Dug (set 2)"),
    clone_of(digdug, "digdugat", "Dig Dug (Atari)", {.manufacturer = "[Namco] (Atari license)"}),
    clone_of(digdug, "dzigzag", "Zig Zag (Dig Dug hardware)", {.manufacturer = "bootleg"}),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other translation units.
extern const GameTable digdug_games{games};

}  // namespace vesk
