// Super Pac-Man and Pac & Pal: the Namco 6809 board with the Galaga-class character grid, 64
// sprites of one to four parts, and characters that stand in front of the sprites. Where a
// sprite's pen looks up colour 31 it shows through those characters.
#include "drivers/namco/mappy_board.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// --- The custom I/O chips -----------------------------------------------------------------------

enum Port { DIP0, DIP1, PLAYER1, BUTTONS, PLAYER2 };

// Two lists of eight, with one place in each for every value that setting() can return.
constexpr MappyCoinage coinage{{1, 1, 1, 1, 1, 2, 2, 3}, {1, 2, 3, 6, 7, 1, 3, 1}};

// Holds the whole picture: character codes from 0, their colours from 0x0400, and the three sprite
// areas further up.
MappedRam<u8> ram;  // 0x0000 to 0x1fff
// The main CPU writes both chips' registers as plain RAM, mode included. Its reads go through the
// handlers below, which use the mode to choose between live inputs and the stored byte.
MappedRam<u8> io1;
MappedRam<u8> io2;

u32 setting() { return input_port_read(DIP1) & 7; }

// The chip counts coins and starts from the port's latches, before each read.
void superpac_update_credits() {
    MappyCredits& c = mappy_credits;
    const u8 in = u8(input_port_read(BUTTONS));
    for (int slot = 0; slot < 2; ++slot) {
        const bool coin = bit(in, slot);
        // Counts only the change from released to pressed, so a coin input held over many reads
        // adds one coin.
        if (coin && !c.coin_latch[slot]) ++c.count;
        c.coin_latch[slot] = coin;
    }
    for (int start = 0; start < 2; ++start) {
        const bool pressed = bit(in, 4 + start);
        const u32 cost = coinage.coins(setting()) * u32(start + 1);
        // Start 2 costs twice as much as start 1. The latch below is set even when the count falls
        // short, so a button held down while a coin goes in starts nothing until it is pressed
        // again.
        if (pressed && !c.start_latch[start] && c.count >= cost) c.count -= cost;
        c.start_latch[start] = pressed;
    }
}

// Reading any register first brings the credits up to date. Offsets that a mode doesn't answer
// fall through to the byte last stored in the chip's RAM.
u8 superpac_customio_r_1(u32 offset) {
    superpac_update_credits();
    const u8 mode = io1[MAPPY_IO_MODE];
    if (mode == 1 || mode == 3) {
        switch (offset) {
        case 0: return low_nibble(BUTTONS);
        case 1: return low_nibble(PLAYER1);
        case 2: return low_nibble(PLAYER2);
        case 3: {
            // Puts the two start buttons in bits 0-1 and again in bits 2-3, then adds player 1's
            // buttons. Start 1 alone reads as 5.
            const u8 b = high_nibble(BUTTONS) & 3;
            return u8((b | b << 2 | high_nibble(PLAYER1)) & 0xff);
        }
        case 4:
        case 5:
        case 6:
        case 7: return 0x0f;
        default: break;
        }
    } else if (mode == 4) {
        // This mode gives the credits as decimal digits, so 23 reads as 2 at offset 0 and 3 at
        // offset 1.
        const u32 credits = mappy_shown_credits(coinage, setting());
        switch (offset) {
        case 0: return u8(credits / 10 % 16);
        case 1: return u8(credits % 10);
        case 4: return low_nibble(PLAYER1);
        case 5: return high_nibble(PLAYER1);
        case 6: return low_nibble(PLAYER2);
        case 7: return high_nibble(PLAYER2);
        default: break;
        }
    } else if (mode == 8) {
        // In mode 8 a read at any offset empties the credits, after the update above has counted
        // any new coin.
        mappy_credits.count = 0;
        if (offset >= 9) return 0;
    }
    return io1[offset];
}

u8 superpac_customio_r_2(u32 offset) {
    const u8 mode = io2[MAPPY_IO_MODE];
    const u8 starts = u8((input_port_read(BUTTONS) >> 4) & 0x0c);
    // Modes 3 and 9 give the switch nibbles at different offsets: 4 to 6 here, and 0, 1, 3 and 4
    // in mode 9.
    if (mode == 3) {
        switch (offset) {
        case 0:
        case 1:
        case 2:
        case 3: return 0;
        case 4: return low_nibble(DIP0);
        case 5: return high_nibble(DIP1);
        case 6: return low_nibble(DIP1);
        case 7: return starts;
        default: break;
        }
    } else if (mode == 9) {
        switch (offset) {
        case 0: return low_nibble(DIP1);
        case 1: return high_nibble(DIP1);
        case 3: return low_nibble(DIP0);
        case 4: return high_nibble(DIP0);
        case 6: return starts;
        case 2:
        case 5:
        case 7: return 0;
        default: break;
        }
    } else if (mode == 8) {
        // The credit count is shared, so mode 8 on this chip empties it just as on the first.
        mappy_credits.count = 0;
        if (offset >= 9) return 0;
    }
    return io2[offset];
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0400;
// Each area gives 64 sprites two bytes each, 0x80 in all, at the top of a 0x800 block. The mask
// keeps the colour within the 64 that exist.
constexpr MappySprites sprites{
    .codes_at = 0x0f80, .places_at = 0x1780, .flags_at = 0x1f80, .top = 225, .color_mask = 0x3f};

// For each sprite colour, the pens that look up colour 31.
u8 color31_pens[64];

void palette_init_superpac(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 color = 0; color < 32; ++color) {
        // The PROM is read backwards: its last byte becomes colour 0.
        palette_set_color(color, color_from_BBGGGRRR(prom[31 - color]));
    }
    for (u32 i = 0; i < 256; ++i) colortable[i] = prom[0x20 + i] & 0x0f;
    // Sprites use colours 16 to 31, counted down from the top: a PROM nibble of 0 is colour 31 and
    // 15 is colour 16. Characters keep to 0 to 15.
    for (u32 i = 0; i < 256; ++i) colortable[256 + i] = u16(31 - (prom[0x120 + i] & 0x0f));
    for (u32 code = 0; code < 64; ++code) {
        u8 mask = 0;
        // One bit for each of a colour's four pens, read back from the table just filled, so this
        // loop must come last. Nibbles 0, 3, 0, 15 make pens 0 and 2 colour 31, and the mask is 5.
        for (u32 pen = 0; pen < 4; ++pen) mask |= (colortable[256 + 4 * code + pen] == 31) << pen;
        color31_pens[code] = mask;
    }
}

// Nothing to set up, as every frame is drawn straight from the RAM.
bool superpac_video_start() { return true; }

void superpac_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// The read itself flips the screen, so this address must not be read for its value alone.
u8 superpac_flipscreen_r(u32) {
    screen_flip_set(true);
    return 1;
}

// Serves two passes: the first draws every character solid as the background, the second only
// those with colour bit 6 set, over the sprites.
void draw_characters(Bitmap* bitmap, const Rectangle* clip, bool front_only) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < 0x400; ++offset) {
        const u8 color = ram[colors_at + offset];
        if (front_only && !bit(color, 6)) continue;
        const MappyCell cell = galaga_class_cell(offset, flip);
        drawgfx(bitmap, Machine->gfx[0], ram[offset], color, flip, flip, 8 * cell.x, 8 * cell.y,
                clip, front_only ? DRAW_COLOR : DRAW_OPAQUE, 31);
    }
}

// The order of the four passes makes the priorities: all characters, sprites, front characters,
// then the sprites again with only their colour 31 pens. Both sprite passes use the same walk, so
// those pens land exactly on the first drawing.
void video_update_superpac(Bitmap* bitmap, const Rectangle* clip) {
    draw_characters(bitmap, clip, false);
    walk_mappy_sprites(ram, sprites, [&](u32 code, u32 color, bool fx, bool fy, int x, int y) {
        // Colour 16, a PROM nibble of 15, is the sprites' clear colour.
        drawgfx(bitmap, Machine->gfx[1], code, color, fx, fy, x, y, clip, DRAW_COLOR, 16);
    });
    draw_characters(bitmap, clip, true);
    walk_mappy_sprites(ram, sprites, [&](u32 code, u32 color, bool fx, bool fy, int x, int y) {
        // The mask names the pens to show and the drawing mode wants those to leave out, so it is
        // turned over: 5 becomes 0x0a, which hides pens 1 and 3.
        const u32 hidden = ~u32(wrapped(color31_pens, color)) & 0x0f;
        drawgfx(bitmap, Machine->gfx[1], code, color, fx, fy, x, y, clip, DRAW_PENS, hidden);
    });
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_superpac() { mappy_class_start(); }

void machine_init_superpac() { mappy_credits.clear(); }

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,           {HANDLER_RAM, &ram}},
    {0x2000, 0x2000, superpac_flipscreen_r, superpac_flipscreen_w},
    {0x4040, 0x43ff, HANDLER_RAM,           {HANDLER_RAM, &mappy_shared}},
    {0x4800, 0x480f, superpac_customio_r_1, {HANDLER_RAM, &io1}},
    {0x4810, 0x481f, superpac_customio_r_2, {HANDLER_RAM, &io2}},
    {0x5000, 0x5000, {},                    mappy_reset_cpu_w<1>},
    {0x5002, 0x5003, {},                    mappy_irq_enable_w<0>},
    {0x5008, 0x5009, {},                    namco_sound_enable_by_address_w},
    {0x500a, 0x500b, {},                    mappy_cpu_enable_w<1>},
    {0x8000, 0x8000, {},                    watchdog_kick_w},
    {0xa000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};

// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, WHOLE_REGION);
constexpr GraphicsLayout sprite_layout = with_total(galaga_sprite_layout, WHOLE_REGION);

// The 64 character colours of four pens fill entries 0 to 255 and the sprites' start at 256, as
// palette_init_superpac lays them out.
constexpr GraphicsDecodeEntry superpac_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 256, 64},
};

constexpr int SUPERPAC_CLOCK = 1'100'000;

void construct_superpac(MachineDescription& md) {
    // Comes first, so that the assignments below have the last word over what the shared board
    // sets.
    construct_mappy_class(md, SUPERPAC_CLOCK, main_map, mappy_sound_map);
    md.machine_start_fn = machine_start_superpac;
    md.machine_reset_fn = machine_init_superpac;
    md.gfx_decode_list = superpac_graphics;
    // 32 colours, and 512 table entries: 256 for characters and 256 for sprites.
    mdesc_set_palette(md, 32, 512, palette_init_superpac);
    mdesc_set_video(md, superpac_video_start, video_update_superpac);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// The controls read high when pressed.
constexpr auto superpac_ports = join(
    port(unknown_settings<0x0f>("Difficulty", 0), unknown_settings<0x30>("Coin B", 0),
         on_when_high(0x40, "Demo Sounds"), on_when_high(0x80, "Freeze")),
    port(unknown_settings<0x07>("Coin A", 0), unknown_settings<0x38>("Bonus Life", 0),
         unknown_settings<0xc0>("Lives", 0)),
    port(joystick_4way(1, namco_stick, Active::high),
         active_high(0x10, IPT_BUTTON1 | ipf_impulse(1)), active_high(0x20, IPT_BUTTON1)),
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(1)), active_high(0x02, IPT_COIN2 | ipf_impulse(1)),
         cabinet(0x04, 0x00), service_mode(0x08, Active::high),
         active_high(0x10, IPT_START1 | ipf_impulse(1)), active_high(0x20, IPT_START2 | ipf_impulse(1))),
    port(joystick_4way(2, namco_stick, Active::high),
         active_high(0x10, IPT_BUTTON1 | ipf_player(2) | ipf_impulse(1)),
         active_high(0x20, IPT_BUTTON1 | ipf_player(2))));

// Only the first switch bank changes. The chip handlers pass on whole nibbles without regard to
// their meaning, so both games can use the same ones.
constexpr auto pacnpal_ports = amend_port(superpac_ports, DIP0,
    unknown_settings<0x03>("Coin B", 0), unknown_settings<0x0c>("Rank", 0),
    unknown_switches<0xf0>(Active::high));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto superpac_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0xc000, 0x2000, {"", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0xf000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x220),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, 0x100),
    rom_image(REGION_TYPE_SOUND1, "", 0x100)));

constexpr GameRecord superpac{"superpac", "", "1982", "Super Pac-Man", "Namco",
    construct_superpac, superpac_ports, superpac_roms, ORIENT_ROT90};
// Shares Super Pac-Man's board and ROM layout; only the switches and the record's own details
// differ.
constexpr GameRecord pacnpal{"pacnpal", "", "1983", "Pac & Pal", "Namco",
    construct_superpac, pacnpal_ports, superpac_roms, ORIENT_ROT90};

// A parent stands before its clones. Each clone takes its parent's record and replaces only the
// fields it names.
constexpr GameRecord games[] = {
    superpac,
    clone_of(superpac, "superpcm", "Super Pac-Man (Midway)",
             {.manufacturer = "[Namco] (Bally Midway license)"}),
    pacnpal,
    clone_of(pacnpal, "pacnpal2", "Pac & Pal (older)"),
    clone_of(pacnpal, "pacnchmp", "Pac-Man & Chomp Chomp",
             {.flags = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, and the table
// must be visible outside.
extern const GameTable superpac_games{games};

}  // namespace vesk
