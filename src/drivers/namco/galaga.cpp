// Galaga: the Namco three-Z80 board with a 36 x 28 character layer, 64 sprites of one to four
// 16 x 16 parts, and the star field. Its custom I/O chip counts coins and reads the controls, and
// starts the sample of the fighter's capture.
#include <utility>

#include "drivers/namco/galaga_board.h"
#include "drivers/namco/galaga_stars.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// --- The custom I/O chip ------------------------------------------------------------------------

constexpr CreditRules galaga_credits{.free_play = 100,
                                     .coin_bits = {0x10, 0x20, 0x40},
                                     .start1 = 0x04,
                                     .start2 = 0x08,
                                     .one_slot = true};

struct {
    CustomIoChip chip;
    // Unsigned, so that stepping below zero is well defined. The low nine bits move a star along a
    // line and the higher bits carry it to other lines; see draw_stars.
    u32 star_scroll = 0;  // wraps round
} board;

MappedRam<u8> shared;       // the RAM of all three CPUs
MappedRam<u8> starcontrol;  // speed, then the pair of sets, then on

// As well as being recorded, 0xa1 selects raw switches, and 0xe1 clears the credits and goes back
// to counting them. The same 0xe1 then lets galaga_customio_data_w take the coinage.
void galaga_customio_w(u32, u8 data) {
    if (data != CUSTOMIO_IDLE && data != 0x71) log_customio_command(0, data);
    customio_command(board.chip, data);
    if (data == 0xa1) board.chip.switch_mode = true;
    if (data == 0xe1) {
        board.chip.credits = 0;
        board.chip.switch_mode = false;
    }
}

u8 galaga_customio_r(u32) { return board.chip.command; }

u8 galaga_customio_data_r(u32 offset) {
    CustomIoChip& chip = board.chip;
    if (chip.command != 0x71 && error_log_enabled()) {
        error_log_printf("%04x: custom IO read offset %02x\n", activecpu_get_reg(REG_PREVIOUSPC),
                         offset);
    }
    // Only these two commands get an answer; under others each offset reads 0xff. In credit mode
    // offset 0 counts coins and start buttons as it is read, so the read changes the chip's state.
    if (chip.command != 0x71 && chip.command != 0xb1) return 0xff;
    switch (offset) {
    case 0:
        return chip.switch_mode ? u8(input_port_read(COINS))
                                : customio_credits(chip, galaga_credits);
    // The player ports are handed over as they are in both modes, with no direction code.
    case 1: return u8(input_port_read(PLAYER1));
    case 2: return u8(input_port_read(PLAYER2));
    default: return 0xff;
    }
}

void galaga_customio_data_w(u32 offset, u8 data) {
    CustomIoChip& chip = board.chip;
    customio_data(chip, offset) = data;
    log_customio_write(0, offset, data);
    // Sample 0 is bang.wav, since the starred entry in galaga_sample_names names the set and not a
    // sample. It plays once, without looping.
    if (chip.command == 0xa8 && offset == 3 && data == 0x20) sample_start(0, 0, false);
    // Offset 7 is the trigger, so bytes 1 and 2 must already be written: coins per credit, then
    // credits per coin. Slot 0 is enough because galaga_credits counts its three coin switches in
    // one slot. A zero in byte 1 means free play to customio_credits.
    if (chip.command == 0xe1 && offset == 7)
        customio_set_coinage(chip, 0, chip.data[1], chip.data[2]);
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 videoram_at = 0x0000;
// Each cell has its colour 0x400 bytes after its code, which lets the low ten bits of either
// address find the cell.
constexpr u32 colorram_at = 0x0400;
constexpr u32 sprite_codes_at = 0x0b80;   // code, colour
constexpr u32 sprite_places_at = 0x1380;  // y, x
constexpr u32 sprite_flags_at = 0x1b80;   // flips and size, then x bit 8 and disable
constexpr u32 sprite_bytes = 0x80;

GalagaStarField stars;

// Characters take entries 0 to 127 and palette colours 0 to 15; sprites take entries 128 to 255
// and colours 16 to 31, apart from pen 0. Colour 0 is the one that the drawing code treats as
// transparent in both layers.
void palette_init_galaga(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    galaga_class_palette(prom);
    for (u32 i = 0; i < 128; ++i) colortable[i] = u16(15 - (prom[0x20 + i] & 0x0f));
    for (u32 i = 0; i < 128; ++i) {
        // Pen 0 of each sprite colour is forced to 0 whatever the PROM holds. The other pens
        // cannot fall below 31 - 15 = 16, so pen 0 alone is transparent under DRAW_COLOR.
        colortable[128 + i] = i % 4 == 0 ? 0 : u16(31 - (prom[0x120 + i] & 0x0f));
    }
}

// The characters stay drawn in a bitmap of their own until their code or colour changes.
Bitmap* characters;
// One flag for each cell: set by galaga_sharedram_w, cleared by draw_characters.
std::array<bool, 0x400> character_dirty{};

bool video_start_galaga() {
    stars = galaga_star_field(StarLines::ascending);
    // The new bitmap holds no characters yet, so the first update has to draw every cell.
    character_dirty.fill(true);
    characters = tracked_bitmap_create(288, 224);
    return characters != nullptr;
}

// Video RAM and colour RAM share a flag for each cell.
void galaga_sharedram_w(u32 offset, u8 data) {
    u8& byte = shared[offset];
    // Programs often rewrite the same value; leaving early spares the cell a redraw.
    if (byte == data) return;
    byte = data;
    // Codes and colours fold onto one flag: offsets 0x012 and 0x412 both mark cell 0x012. A write
    // that went round this function would leave the old character on the screen.
    if (offset < 0x800) character_dirty[offset & 0x3ff] = true;
}

void galaga_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// Speeds of the field for each setting of the three speed latches.
constexpr int star_speeds[8] = {2, 3, 4, 0, -4, -3, -2, 0};

// This stands in for galaga_interrupt_1 as the main CPU's vblank callback. The stars move on each
// call, even while the program has its interrupt turned off, because the enable is tested only
// inside galaga_interrupt_1.
void galaga_main_interrupt() {
    const u32 speed =
        bit(starcontrol[0], 0) | bit(starcontrol[1], 0) << 1 | bit(starcontrol[2], 0) << 2;
    // Subtracting a converted negative speed adds to the scroll, modulo 2^32. With only the third
    // latch set, the index is 4 and the speed -4, so the scroll grows by 4.
    board.star_scroll -= u32(star_speeds[speed]);
    galaga_interrupt_1();
}

// A flip or a loaded state redraws them all.
void draw_characters() {
    const bool flip = screen_flipped_x != 0;
    const bool all = vh_attribute_changed();
    for (u32 offset = 0; offset < 0x400; ++offset) {
        // The exchange stands first so that it runs for every cell and clears its flag even when
        // all is set. With the operands swapped, a full redraw would leave the flags standing and
        // those cells would be drawn again next time.
        if (!std::exchange(character_dirty[offset], false) && !all) continue;
        PacmanCell cell = pacman_cell(offset);
        if (flip) cell = {35 - cell.column, 27 - cell.row};
        // The target is the kept bitmap, so the clip is the whole visible area and not the clip of
        // the current update; the cell will not be drawn again until it changes.
        drawgfx(characters, Machine->gfx[0], shared[videoram_at + offset],
                shared[colorram_at + offset], flip, flip, 8 * cell.column, 8 * cell.row,
                &Machine->visible_area, DRAW_OPAQUE);
    }
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < sprite_bytes; offset += 2) {
        const u8 flags = shared[sprite_flags_at + offset];
        const u8 high = shared[sprite_flags_at + offset + 1];
        if (bit(high, 1)) continue;
        const u32 code = shared[sprite_codes_at + offset];
        const u32 color = shared[sprite_codes_at + offset + 1];
        // Bit 0 of the second flag byte extends x to nine bits: byte 0x20 with that bit set gives
        // 32 + 256 - 40 = 248.
        const int sx = shared[sprite_places_at + offset + 1] + 256 * bit(high, 0) - 40;
        const int sy = 224 - shared[sprite_places_at + offset];
        // At -16 or less the sprite is wholly above the screen. Taller sprites only reach further
        // up from sy, so they can be skipped too.
        if (sy <= -16) continue;
        const bool flipx = bit(flags, 0) != flip, flipy = bit(flags, 1) != flip;
        // The offsets of the near and far halves. A flipped screen exchanges them, so that a large
        // sprite's parts trade places along with the picture.
        const int p = flip ? 16 : 0, q = flip ? 0 : 16;
        // Pixels are left out by their colour, not their pen: those whose colour table entry is 0,
        // which palette_init_galaga gives to pen 0.
        const auto part = [&](u32 c, int x, int y) {
            drawgfx(bitmap, Machine->gfx[1], c, color, flipx, flipy, x, y, clip, DRAW_COLOR, 0);
        };
        switch (flags & 0x0c) {
        // Both size bits: a block of 32 x 32 in which adding 1 to the code moves right and adding
        // 2 moves down. On an unflipped screen, code + 2 is at the lower left with its top at sy,
        // and code sits 16 lines above it.
        case 0x0c:
            part(code + 2, sx + p, sy - p);
            part(code, sx + p, sy - q);
            part(code + 3, sx + q, sy - p);
            part(code + 1, sx + q, sy - q);
            break;
        // Twice as high: the same pair as the left column of the large block, code above code + 2.
        case 0x08:
            part(code + 2, sx, sy - p);
            part(code, sx, sy - q);
            break;
        // Twice as wide: code and code + 1 side by side, both at sy.
        case 0x04:
            part(code, sx + p, sy);
            part(code + 1, sx + q, sy);
            break;
        default: part(code, sx, sy);
        }
    }
}

void draw_stars(Bitmap* bitmap) {
    if (!bit(starcontrol[5], 0)) return;
    const u32 selector = (starcontrol[4] << 1 | starcontrol[3]) & 3;
    for (const GalagaStar& star : stars.visible()) {
        if (!galaga_star_shows(star.set, selector)) continue;
        // Half of the low nine bits gives x from 16 to 271, and the bits above them are added to
        // the star's line, modulo 256. For v = 0x203, x is 1 + 16 = 17 and the star is one line on
        // from star.b. A scroll of 512 therefore brings a star back to the same x on the next
        // line.
        const u32 v = board.star_scroll + star.a;
        galaga_plot_star(bitmap, int((v & 0x1ff) >> 1) + 16, int(((v >> 9) + star.b) & 0xff),
                         star.color);
    }
}

void video_update_galaga(Bitmap* bitmap, const Rectangle* clip) {
    // The sprites, characters and stars all leave gaps, so the old frame has to be cleared first.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    draw_sprites(bitmap, clip);
    draw_characters();
    // Colour 0 of the character bitmap is transparent, which lets the sprites beneath show
    // through. The characters must be brought up to date before this copy.
    copybitmap(bitmap, characters, false, false, 0, 0, clip, DRAW_COLOR, 0);
    draw_stars(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_galaga() {
    galaga_class_start();
    start_state("galaga", board, board.star_scroll);
    // The timer made here is the one that customio_reset stops, so this must run before
    // machine_init_galaga. NMIs go to CPU 0, the main one.
    customio_start(board.chip, "galaga_customio", 0);
}

void machine_init_galaga() {
    customio_reset(board.chip);
    galaga_class_reset();
}

// Only reads take the plain accessor. Writes from each of the three CPUs go through
// galaga_sharedram_w, so that a changed character is marked whoever changed it.
constexpr auto& shared_r = shared_ram_r<shared>;

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r,           {}},
    {0x6820, 0x6820, {},                     galaga_interrupt_enable_1_w},
    {0x6822, 0x6822, {},                     galaga_interrupt_enable_3_w},
    {0x6823, 0x6823, {},                     galaga_class_halt_w<HaltRule::galaga>},
    {0x6830, 0x6830, {},                     HANDLER_NOP},
    {0x7000, 0x700f, galaga_customio_data_r, galaga_customio_data_w},
    {0x7100, 0x7100, galaga_customio_r,      galaga_customio_w},
    {0x8000, 0x9fff, HANDLER_RAM,            {galaga_sharedram_w, &shared}},
    {0xa000, 0xa005, {},                     {HANDLER_RAM, &starcontrol}},
    {0xa007, 0xa007, {},                     galaga_flipscreen_w},
};

constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,  HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r, {}},
    {0x6821, 0x6821, {},           galaga_interrupt_enable_2_w},
    {0x8000, 0x9fff, shared_r,     galaga_sharedram_w},
};

// Addresses 0x6800 to 0x6807 do two jobs here: a read returns DIP switches, a write goes to the
// sound registers.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,  HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r, {}},
    {0x6800, 0x681f, {},           {namco_nibble_sound_w, &namco_sound_registers}},
    {0x6822, 0x6822, {},           galaga_interrupt_enable_3_w},
    {0x8000, 0x9fff, shared_r,     galaga_sharedram_w},
};
// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, 128);

// 32 colours of 4 pens fill the 128 entries of each run; 128 is where palette_init_galaga starts
// the sprites.
constexpr GraphicsDecodeEntry galaga_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &galaga_sprite_layout, 128, 32},
};

constexpr const char* galaga_sample_names[] = {"*galaga", "bang.wav"};
constexpr SamplesInterface galaga_samples{1, 80, galaga_sample_names};

void construct_galaga(MachineDescription& md) {
    construct_galaga_class(md, GALAGA_CLOCK, main_map, sub_map, sound_map);
    // This has to follow construct_galaga_class, which creates the CPU with galaga_interrupt_1 as
    // its callback and sets the slice count that the next line replaces.
    mdesc_find_cpu(md, "main")->vblank_irq(galaga_main_interrupt);
    md.slices_per_frame = 99;
    md.machine_start_fn = machine_start_galaga;
    md.machine_reset_fn = machine_init_galaga;

    md.gfx_decode_list = galaga_graphics;
    // The 256 colour table entries refer to the first 32 colours alone; the 64 after them are not
    // reached through it.
    mdesc_set_palette(md, 32 + 64, 256, palette_init_galaga);
    mdesc_set_video(md, video_start_galaga, video_update_galaga);
    mdesc_add_sound(md, "samples", galaga_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto galaga_player(int player) {
    return port(active_low(0x01, IPT_UNUSED), active_low(0x04, IPT_UNUSED),
                joystick_8way(player, {.left = 0x08, .right = 0x02}),
                namco_fire(player));
}

// The bits must agree with galaga_credits. The switches read low when on, which is how
// customio_credits recognises a coin or a start button. The impulse keeps a held switch from
// counting for as long as it is down.
constexpr auto galaga_coins = port(
    active_low(0x03, IPT_UNUSED),
    active_low(0x04, IPT_START1 | ipf_impulse(1)), active_low(0x08, IPT_START2 | ipf_impulse(1)),
    active_low(0x10, IPT_COIN1 | ipf_impulse(1)), active_low(0x20, IPT_COIN2 | ipf_impulse(1)),
    active_low(0x40, IPT_COIN3 | ipf_impulse(1)), service_mode(0x80));

constexpr auto galaga_ports = join(
    port(dip(0x07, "Coinage", {{0x04, "4 Coins/1 Credit"}, {0x02, "3 Coins/1 Credit"},
                               {0x06, "2 Coins/1 Credit"}, {0x07, "1 Coin/1 Credit", is_default},
                               {0x01, "2 Coins/3 Credits"}, {0x03, "1 Coin/2 Credits"},
                               {0x05, "1 Coin/3 Credits"}, {0x00, "Free Play"}}),
         dip(0x38, "Bonus Life", {{0x20, "20K 60K 60K"}, {0x18, "20K 60K"},
                                  {0x10, "20K 70K 70K", is_default}, {0x30, "20K 80K 80K"},
                                  {0x38, "30K 80K"}, {0x08, "30K 100K 100K"},
                                  {0x28, "30K 120K 120K"}, {0x00, "None"}}),
         dip(0xc0, "Lives", {{0x00, "2"}, {0x80, "3", is_default}, {0x40, "4"}, {0xc0, "5"}})),
    port(dip(0x03, "Difficulty", {{0x03, "Easy", is_default}, {0x00, "Medium"}, {0x01, "Hard"},
                                  {0x02, "Hardest"}}),
         on_when_low(0x04, "Unknown"), on_when_low(0x08, "Demo Sounds", is_default),
         on_when_low(0x10, "Freeze"), rack_test(0x20), on_when_low(0x40, "Unknown"),
         cabinet(0x80, 0x80)),
    galaga_player(1), galaga_player(2), galaga_coins);

// The Midway sets have their second bank's switches in an order of their own, which is not known.
constexpr auto galagamw_ports = amend_port(galaga_ports, DIP_B, unknown_switches<0xff>());

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto galaga_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0x0000, 0x1000),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0x0000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x320),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x100),
    rom_load("", 0x220, 0x100),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

// The bootlegs carry a fourth program, for a CPU that the board does not run.
constexpr auto bootleg_roms = unnamed(join(galaga_roms,
    rom_region(REGION_TYPE_CPU4, 0x10000), rom_load("", 0x0000, 0x1000)));

constexpr GameRecord galaga{"galaga", "", "1981", "Galaga (Namco)", "Namco",
    construct_galaga, galaga_ports, galaga_roms, ORIENT_ROT90};

// Most clones take galaga's ports and ROM list unless they name their own: galagamw replaces the
// ports, and three sets use bootleg_roms.
constexpr GameRecord games[] = {
    galaga,
    clone_of(galaga, "galagamw", "Galaga (Midway)",
             {.manufacturer = "[Namco] (Midway license)", .input_port_list = galagamw_ports}),
    clone_of(galaga, "galagads", "Galaga (fast shoot)", {.manufacturer = "hack"}),
    clone_of(galaga, "gallag", "Gallag",
             {.year = "1982", .manufacturer = "bootleg", .rom_list = bootleg_roms}),
    clone_of(galaga, "galagab2", "Galaga (bootleg)",
             {.manufacturer = "bootleg", .rom_list = bootleg_roms}),
    clone_of(galaga, "galaga84", "Galaga '84",
             {.year = "1984", .manufacturer = "hack", .rom_list = bootleg_roms}),
    clone_of(galaga, "nebulbee", "Nebulous Bee", {.year = "1984", .manufacturer = "hack"}),
};
// clang-format on

}  // namespace

// extern gives the const table external linkage, which it would otherwise lack at namespace scope.
extern const GameTable galaga_games{games};

}  // namespace vesk
