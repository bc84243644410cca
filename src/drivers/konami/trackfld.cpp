// Konami's Track & Field and Hyper Sports boards, and Road Fighter on the second: a 6809, a 64 x 32
// character map kept drawn in a 512 x 256 bitmap that scrolls row by row, and 16x16 sprites drawn
// twice so that they wrap round the screen's 256 pixels; the Track & Field sound board. The sports
// games keep their "World Records" in battery-backed RAM and take up to four players with three
// buttons each.
#include "core/input_port_list.h"
#include "core/nvram.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/konami8_video.h"
#include "drivers/konami/trackfld_audio.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> trackfld_sprites;    // x, code
// Sprite n is split over two RAMs: bytes 2n and 2n + 1 here go with the same two bytes of
// trackfld_sprites. Each RAM is 0x40 bytes long, which makes 32 sprites, and the update relies on
// both having the same length.
MappedRam<u8> trackfld_sprites_2;  // attribute, y
// One byte for each of the 32 rows, the low eight bits of its scroll; bit 0 of the same byte in
// trackfld_scroll_hi is the ninth.
MappedRam<u8> trackfld_scroll_lo;
MappedRam<u8> trackfld_scroll_hi;
// Four bytes a sprite in 0xc0 bytes of RAM make 48 sprites.
MappedRam<u8> hyperspt_sprites;  // attribute, y, code, x
MappedRam<u8> hyperspt_scroll;   // low byte and ninth bit of each row's

constexpr int map_columns = 64;
constexpr int map_rows = 32;

// Flip state of the Hyper Sports board alone. Track & Field goes through the driver core's screen
// flip instead, so nothing in its map writes this flag.
struct {
    bool hyperspt_flip = false;
} video;

// Shared by all the boards here, so the flag is registered for Track & Field too, where it stays
// false.
bool video_start_trackfld() {
    start_state("trackfld", video, video.hyperspt_flip);
    // The 64 columns of 8 pixels need 512, twice the screen's width; the 32 rows fill its 256
    // lines exactly.
    return start_character_bitmap(2 * Machine->mdesc->screen_width, Machine->mdesc->screen_height);
}

// How a board makes a character of its two bytes.
struct Character {
    u32 code;
    bool flip_x;
    bool flip_y;
};

// The top two attribute bits extend the code to ten bits, and the low four are left for the
// colour. Code 0x12 with attribute 0xd3 gives character 0x312, flipped in x but not in y, in
// colour 3.
Character trackfld_character(u8 code, u8 attr) {
    return {code + ((attr & 0xc0u) << 2), bit(attr, 4), bit(attr, 5)};
}

// The same two bits as on Track & Field, but in the opposite order: bit 7 adds 0x100 and bit 6
// adds 0x200, so the two functions can't be exchanged.
Character hyperspt_character(u8 code, u8 attr) {
    return {code + ((attr & 0x80u) << 1) + ((attr & 0x40u) << 3), bit(attr, 4), bit(attr, 5)};
}

// Its characters turn over only with the screen.
Character roadf_character(u8 code, u8 attr) {
    // Bit 5 is part of the code here, adding 0x200, while bit 6 adds 0x400; that leaves no bit for
    // a vertical flip. The code has eleven bits, for the larger character ROM of this game.
    return {code + ((attr & 0x80u) << 1) + ((attr & 0x60u) << 4), bit(attr, 4), false};
}

// All of them after a flip, and after a state has been loaded.
template <Character (*Make)(u8, u8)>
void draw_characters(bool flipped) {
    const bool all = vh_attribute_changed();
    redraw_characters(
        [flipped](u32 offset) {
            const u8 attr = colorram[offset];
            const Character c = Make(videoram[offset], attr);
            // The cell's place and both flips come back already combined with the screen's flip,
            // so the draw below must not apply the flip again.
            const KonamiPlace at =
                konami8_cell(offset, map_columns, map_rows, c.flip_x, c.flip_y, flipped);
            // No clip is passed because the target is the 512-pixel map, not the screen: clipping
            // to the visible area would lose its right half and its top and bottom rows.
            drawgfx(generic_bitmap, Machine->gfx[0], c.code, attr & 15, at.flip_x, at.flip_y, at.x,
                    at.y, nullptr, DRAW_OPAQUE);
        },
        all);
}

// Row r moves left by its 9-bit value; under the flip, row 31 - r moves by the rest of 256.
template <typename Value>
void scroll_rows(Bitmap* bitmap, bool flipped, Value value) {
    // One entry for each 8-line row of the map. The loop fills all 32 in either orientation, since
    // map_rows - 1 - row runs through the same range backwards.
    int rows[map_rows];
    for (int row = 0; row < map_rows; ++row) {
        const int amount = value(row);
        if (flipped) {
            // With an amount of 300 on row 0, the upright screen gets -300 in entry 0, and the
            // flipped one 256 - 300 = -44 in entry 31.
            rows[map_rows - 1 - row] = 256 - amount;
        } else {
            rows[row] = -amount;
        }
    }
    copybitmap_scroll(bitmap, generic_bitmap, rows, {}, &Machine->visible_area, DRAW_OPAQUE);
}

// A sprite is drawn at x and again one screen width to the left, so that it wraps round.
void draw_wrapping_sprite(Bitmap* bitmap, u32 code, u8 attr, int x, u8 y, bool flipped) {
    // The screen's flip inverts only the vertical flip; x and the horizontal flip are taken from
    // the sprite's bytes as they stand.
    const bool flip_y = bit(attr, 7) != flipped;
    // Upright, y counts from the bottom: 80 puts the top line at 161, and 0 puts it at 241, below
    // the last visible line, 239. Flipped, y counts from the top, and 80 gives 81.
    const int top = flipped ? y + 1 : 241 - y;
    // At x = 250 the first copy shows its left 6 columns at the right edge, and the second, at -6,
    // shows the other 10 at the left edge. For most positions the second copy lies wholly off the
    // screen and is clipped away.
    for (const int left : {x, x - 256}) {
        drawgfx(bitmap, Machine->gfx[1], code, attr & 15, !bit(attr, 6), flip_y, left, top,
                &Machine->visible_area, DRAW_COLOR, 0);
    }
}

// The order matters: the changed characters go into the map, the map is copied opaquely over the
// whole visible area, and the sprites come last, as the copy would wipe out anything drawn before
// it.
void video_update_trackfld(Bitmap* bitmap, const Rectangle*) {
    const bool flipped = screen_flipped_x;
    draw_characters<trackfld_character>(flipped);
    scroll_rows(bitmap, flipped, [](int row) {
        // A low byte of 0x2c with the high bit set gives 44 + 256 = 300. The other bits of the
        // high byte are masked off, which keeps the amount within the map's 512 pixels.
        return trackfld_scroll_lo[row] + 256 * (trackfld_scroll_hi[row] & 1);
    });
    // Walking from the last sprite to the first lets those earlier in RAM cover the later ones.
    walk_sprites<2>(trackfld_sprites.span(),
                    [&](auto sprite, u32 n) {
                        // The walk covers only the x and code RAM; this index finds the same
                        // sprite's attribute and y in the other one.
                        const u32 i = 2 * n;
                        draw_wrapping_sprite(bitmap, sprite[1], trackfld_sprites_2[i],
                                             sprite[0] - 1, trackfld_sprites_2[i + 1], flipped);
                    },
                    {.backwards = true});
}

// Hyper Sports and Road Fighter differ here only in how a character is made of its two bytes, so
// that function is the template's parameter; scroll and sprites are the same for both.
template <Character (*Make)(u8, u8)>
void video_update_hyperspt(Bitmap* bitmap, const Rectangle*) {
    const bool flipped = video.hyperspt_flip;
    draw_characters<Make>(flipped);
    scroll_rows(bitmap, flipped, [](int row) {
        // The two bytes of a row lie side by side: row 3 takes its low eight bits from byte 6 and
        // its ninth from bit 0 of byte 7.
        return hyperspt_scroll[2 * row] + 256 * (hyperspt_scroll[2 * row + 1] & 1);
    });
    walk_sprites<4>(hyperspt_sprites.span(),
                    [&](auto sprite) {
                        // Attribute bit 5 is the ninth bit of the code: code 0x10 with attribute
                        // 0x20 draws sprite 0x110. This reaches the second 256 sprites of the
                        // Hyper Sports ROM.
                        draw_wrapping_sprite(bitmap, sprite[2] + ((sprite[0] & 0x20u) << 3),
                                             sprite[0], sprite[3], sprite[1], flipped);
                    },
                    {.backwards = true});
}

// Sets the core's flip, which video_update_trackfld reads back as screen_flipped_x.
void trackfld_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// The board turns its characters over itself, and has them all redrawn.
void hyperspt_flipscreen_w(u32, u8 data) { vh_set_attribute(&video.hyperspt_flip, bit(data, 0)); }

// The map gives this two neighbouring addresses, and the offset picks the counter.
void hyperspt_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

// --- The run cheat ------------------------------------------------------------------------------

struct {
    // Place in the four-step press pattern, kept between 0 and 3. It moves on with each read of
    // the port while the cheat is held, not with each frame, and carries on from the same place at
    // the next press.
    u8 cheat_step = 0;
    bool records_reset = false;  // the "World Records" switch is to be put back after this run
} board;

// While its button is held, the run buttons of players 1 and 2 press themselves in turn.
u8 trackfld_run_cheat_r(u32) {
    // Inputs are active low, so a 0 bit is a press. The run buttons are bits 0 and 2 for player 1,
    // 4 and 6 for player 2: the steps press the first of each pair, none, the second, then both.
    constexpr u8 presses[4] = {0xee, 0xff, 0xbb, 0xaa};
    u8 value = u8(input_port_read(1));
    if (!bit(value, 7)) {
        // The 0x55 first releases all four run buttons, so that real presses don't disturb the
        // pattern. With nothing else held, 0x7f becomes 0x6e, 0x7f, 0x3b and 0x2a in turn. Jump
        // and start pass through, as each mask has their bits set.
        value = (value | 0x55) & wrapped(presses, board.cheat_step);
        board.cheat_step = (board.cheat_step + 1) % 4;
    }
    return value;
}

// --- The world records --------------------------------------------------------------------------

MappedRam<u8> records;

// Finds the switch by its label, so the text here must match the one in the port lists of both
// sports games. Gives null where no entry has it; the name is tested for null before it is
// compared.
InputPort* records_switch() {
    for (InputPort& entry : input_port_entries()) {
        if (input_type(entry.type) == IPT_DIP_NAME && entry.name &&
            std::string_view(entry.name) == "World Records") {
            return &entry;
        }
    }
    return nullptr;
}

// Without a file, a switch left on "Don't Erase" reads "Erase on Reset" for this one run, so that
// the game sets its records up; it goes back when the memory is saved.
void trackfld_nvram_handler(OsdFile* file, bool write) {
    nvram_transfer(file, write, records.span(), 0);
    InputPort* const setting = records_switch();
    // The records themselves have been transferred by now; only the handling of the switch is
    // skipped.
    if (!setting) return;
    if (write) {
        // The flag tells the handler's own change from a player's choice: a switch that was
        // already on "Erase on Reset" was not altered at load, and so stays there.
        if (board.records_reset && setting->default_value == 0) {
            setting->default_value = setting->mask;
        }
        // Cleared on every save, so that a later one can't undo a setting the player has chosen
        // since.
        board.records_reset = false;
    } else if (file) {
        board.records_reset = false;
    } else if (setting->default_value == setting->mask) {
        // "Don't Erase" is the setting with the bit high, so it equals the mask, and "Erase on
        // Reset" is 0. On Track & Field the value goes from 0x10 to 0 here and back to 0x10 at the
        // save; on Hyper Sports, from 0x08.
        setting->default_value = 0;
        board.records_reset = true;
    }
}

// Used by all the games here. The flag for the records is part of the saved state along with the
// cheat's step, and the sound board registers its own state after them.
void machine_start_trackfld() {
    start_state("trackfld_board", board, board.cheat_step, board.records_reset);
    trackfld_sound_start();
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> trackfld_map[] = {
    {0x1000, 0x1000, {},                   watchdog_kick_w},
    {0x1080, 0x1080, {},                   trackfld_flipscreen_w},
    {0x1081, 0x1081, {},                   trackfld_sh_irqtrigger_w},
    {0x1083, 0x1084, {},                   HANDLER_NOP},
    {0x1087, 0x1087, {},                   interrupt_enable_w},
    {0x1100, 0x1100, {},                   sound_latch_w},
    {0x1200, 0x1200, in_port_4_r,          {}},
    {0x1280, 0x1280, in_port_0_r,          {}},
    {0x1281, 0x1281, trackfld_run_cheat_r, {}},
    {0x1282, 0x1282, in_port_2_r,          {}},
    {0x1283, 0x1283, in_port_3_r,          {}},
    {0x1800, 0x183f, HANDLER_RAM,          {HANDLER_RAM, &trackfld_sprites_2}},
    {0x1840, 0x185f, HANDLER_RAM,          {HANDLER_RAM, &trackfld_scroll_lo}},
    {0x1c00, 0x1c3f, HANDLER_RAM,          {HANDLER_RAM, &trackfld_sprites}},
    {0x1c40, 0x1c5f, HANDLER_RAM,          {HANDLER_RAM, &trackfld_scroll_hi}},
    {0x2800, 0x2bff, HANDLER_RAM,          HANDLER_RAM},
    {0x2c00, 0x2fff, HANDLER_RAM,          {HANDLER_RAM, &records}},
    {0x3000, 0x37ff, HANDLER_RAM,          {generic_videoram_w, &videoram, &videoram_size}},
    {0x3800, 0x3fff, HANDLER_RAM,          {generic_colorram_w, &colorram}},
    {0x6000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

// The same devices as on Track & Field at other addresses, but sprites and scroll are each in one
// block, the coin counters are connected, the records take 2 KB instead of 1, and the program ROM
// begins at 4000.
constexpr MapRow<u8> hyperspt_map[] = {
    {0x1000, 0x10bf, HANDLER_RAM,          {HANDLER_RAM, &hyperspt_sprites}},
    {0x10c0, 0x10ff, HANDLER_RAM,          {HANDLER_RAM, &hyperspt_scroll}},
    {0x1400, 0x1400, {},                   watchdog_kick_w},
    {0x1480, 0x1480, {},                   hyperspt_flipscreen_w},
    {0x1481, 0x1481, {},                   trackfld_sh_irqtrigger_w},
    {0x1483, 0x1484, {},                   hyperspt_coin_counter_w},
    {0x1487, 0x1487, {},                   interrupt_enable_w},
    {0x1500, 0x1500, {},                   sound_latch_w},
    {0x1600, 0x1600, in_port_4_r,          {}},
    {0x1680, 0x1680, in_port_0_r,          {}},
    {0x1681, 0x1681, trackfld_run_cheat_r, {}},
    {0x1682, 0x1682, in_port_2_r,          {}},
    {0x1683, 0x1683, in_port_3_r,          {}},
    {0x2000, 0x27ff, HANDLER_RAM,          {generic_videoram_w, &videoram, &videoram_size}},
    {0x2800, 0x2fff, HANDLER_RAM,          {generic_colorram_w, &colorram}},
    {0x3000, 0x37ff, HANDLER_RAM,          HANDLER_RAM},
    {0x3800, 0x3fff, HANDLER_RAM,          {HANDLER_RAM, &records}},
    {0x4000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

// Road Fighter's second port holds a joystick and no cheat button, so it is read directly; the run
// pattern would press bits that are directions here. All the other rows are those of Hyper Sports.
constexpr auto roadf_map = amend_map(hyperspt_map, {
    {0x1681, 0x1681, in_port_1_r, {}},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry trackfld_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_nibble_char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 256, 16},
};

// Sixteen colours of 16 entries each: characters use 0-255 of the colour table and sprites
// 256-511. Colour 3 is thus entries 48-63 for a character and 304-319 for a sprite.
constexpr GraphicsDecodeEntry hyperspt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &konami8_char4_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &konami8_sprite4_layout, 256, 16},
};

// The split at 256 must agree with the bases in the graphics lists, and the two halves together
// with the 512 table entries that board_base asks for.
void palette_init_trackfld(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    palette_init_konami8(
        colortable, prom,
        {.sprites_at = 256, .sprite_count = 256, .characters_at = 0, .character_count = 256});
}

// Must run before trackfld_sound_add: the sound board interrupts CPU number 1, so the 6809 has to
// be added first, as number 0.
void board_base(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'048'000)->memory(map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_trackfld;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 32, 512, palette_init_trackfld);
}

// The sound form is a template parameter because a game record holds a plain constructor function
// that takes only the machine description; each form thus gets a function of its own.
template <TrackfldSound Sound>
void construct_trackfld(MachineDescription& md) {
    board_base(md, trackfld_map);
    trackfld_sound_add(md, Sound);
    md.nvram_fn = trackfld_nvram_handler;
    md.gfx_decode_list = trackfld_graphics;
    mdesc_set_video(md, video_start_trackfld, video_update_trackfld);
}

void construct_hyperspt(MachineDescription& md) {
    board_base(md, hyperspt_map);
    trackfld_sound_add(md, TrackfldSound::hyper_sports);
    md.nvram_fn = trackfld_nvram_handler;
    md.gfx_decode_list = hyperspt_graphics;
    mdesc_set_video(md, video_start_trackfld, video_update_hyperspt<hyperspt_character>);
}

// No handler for battery-backed memory is set: the RAM that the shared map calls records is
// ordinary work RAM here, and isn't kept between runs.
void construct_roadf(MachineDescription& md) {
    board_base(md, roadf_map);
    trackfld_sound_add(md, TrackfldSound::road_fighter);
    md.gfx_decode_list = hyperspt_graphics;
    mdesc_set_video(md, video_start_trackfld, video_update_hyperspt<roadf_character>);
}

// --- Inputs -------------------------------------------------------------------------------------

// Hyper Sports adds a fourth coin on bit 5; on Track & Field that bit is not wired.
constexpr auto hyperspt_system_port =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2), active_low(0x20, IPT_COIN4),
         active_low(0xc0, IPT_UNUSED));

// Two players' run, jump and run buttons, from the third down, and a start between them.
constexpr auto sports_players(int first, u32 start) {
    // The first player has bits 0-2, the start button bit 3 and the second player bits 4-6. Bit 7
    // is left for the caller to fill.
    return join(buttons(first, {0x04, 0x02, 0x01}), active_low(0x08, start),
                buttons(first + 1, {0x40, 0x20, 0x10}));
}

// Bit 7 is the one that trackfld_run_cheat_r tests. It counts as a fourth button because each
// player already has three.
constexpr auto run_cheat = active_low(0x80, IPT_BUTTON4 | IPF_CHEAT_ONLY, "Run Like Hell Cheat");

// The order fixes the port numbers that the maps read: 0 is the system port, 1 players 1 and 2
// with the cheat, 2 players 3 and 4, and 3 the coinage. Each game adds its other switches as port
// 4.
constexpr auto sports_controls(auto system_port) {
    return join(system_port, port(sports_players(1, IPT_START3), run_cheat),
                port(sports_players(3, IPT_START4), active_low(0x80, IPT_UNUSED)),
                konami_coinage_known_port());
}

constexpr auto trackfld_ports = join(
    sports_controls(konami_system_port),
    port(dip(0x01, "Lives", {{0x01, "1", is_default}, {0x00, "2"}}),
         dip(0x02, "After Last Event", {{0x02, "Game Over"}, {0x00, "Game Continues", is_default}}),
         cabinet(0x04, 0x00),
         dip(0x08, "Bonus Life", {{0x08, "None"}, {0x00, "100000", is_default}}),
         dip(0x10, "World Records", {{0x10, "Don't Erase", is_default}, {0x00, "Erase on Reset"}}),
         dip(0x60, "Difficulty",
             {{0x60, "Easy", is_default}, {0x40, "Normal"}, {0x20, "Hard"}, {0x00, "Difficult"}}),
         konami_demo_sounds));

// The records switch is on bit 3 here and on bit 4 in Track & Field; the memory handler copes with
// both because it works from the entry's mask.
constexpr auto hyperspt_ports = join(
    sports_controls(hyperspt_system_port),
    port(dip(0x01, "After Last Event", {{0x01, "Game Over"}, {0x00, "Game Continues", is_default}}),
         cabinet(0x02, 0x00), on_when_low(0x04, "Demo Sounds", is_default),
         dip(0x08, "World Records", {{0x08, "Don't Erase", is_default}, {0x00, "Erase on Reset"}}),
         konami_sixteen_difficulties(0xf0)));

// One player to a port, where the sports games put two.
constexpr auto roadf_player(int player) {
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0xc0, IPT_UNUSED));
}

// Keeps the port order of the sports games, since the map is the one they use but for a single
// row: system, two player ports, coinage, switches.
constexpr auto roadf_ports = join(
    hyperspt_system_port, roadf_player(1), roadf_player(2), konami_coinage_known_port(),
    port(dip(0x01, "Allow Continue", {{0x01, "No"}, {0x00, "Yes", is_default}}),
         dip(0x06, "Number of Opponents",
             {{0x06, "Easy", is_default}, {0x04, "Medium"}, {0x02, "Hard"}, {0x00, "Hardest"}}),
         dip(0x08, "Speed of Opponents", {{0x08, "Easy", is_default}, {0x00, "Difficult"}}),
         dip(0x30, "Fuel Consumption",
             {{0x30, "Easy", is_default}, {0x20, "Medium"}, {0x10, "Hard"}, {0x00, "Hardest"}}),
         cabinet(0x40, 0x00), konami_demo_sounds));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto speech_rom = join(rom_region(REGION_TYPE_SOUND1, 0x10000), rom_load("", 0, 0x2000));

// Five program ROMs of 8 KB from 6000 end exactly at ffff. The speech ROM is left out so that the
// bootleg can put its samples in its place. The graphics regions are marked for disposal, as they
// serve only to be decoded.
constexpr auto trackfld_board_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_series(0x6000, 0x2000, {"", "", "", "", ""}),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
         rom_image(REGION_TYPE_GFX1, "", 0x6000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_proms);

constexpr auto trackfld_roms = unnamed(join(trackfld_board_roms, speech_rom));

// The bootleg's ADPCM samples lie in four ROMs at 8000-ffff of a region of their own.
constexpr auto hyprolyb_roms =
    unnamed(join(trackfld_board_roms, rom_region(REGION_TYPE_CPU3, 0x10000),
                 rom_series(0x8000, 0x2000, {"", "", "", ""})));

// The sizes match the codes the video builds: 0x8000 bytes at 32 a character make 1024, ten bits,
// and 0x10000 at 128 a sprite make 512, nine bits.
constexpr auto hyperspt_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x4000, 0xc000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x4000),
         rom_image(REGION_TYPE_GFX1, "", 0x8000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x10000, REGIONFLAG_DISPOSE), konami8_proms, speech_rom));

// The character ROM holds 0xc000 / 32 = 1536 characters, more than ten bits can reach, hence the
// eleven-bit code of roadf_character. The sprites number 256.
constexpr auto roadf_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x4000, 0xc000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0xc000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE), konami8_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord trackfld{"trackfld", "", "1983", "Track & Field", "Konami",
    construct_trackfld<TrackfldSound::track_field>, trackfld_ports, trackfld_roms, ORIENT_ROT0};
constexpr GameRecord hyperspt{"hyperspt", "", "1984", "Hyper Sports", "Konami (Centuri license)",
    construct_hyperspt, hyperspt_ports, hyperspt_roms, ORIENT_ROT0};
// Its board carries the speech chip but no ROM for it: the game has no speech.
constexpr GameRecord roadf{"roadf", "", "1984", "Road Fighter (set 1)", "Konami",
    construct_roadf, roadf_ports, roadf_roms, ORIENT_ROT90};

// A clone takes over what it doesn't override. For the bootleg, the constructor and the ROM list
// have to change together: its ADPCM voice reads a region that only hyprolyb_roms loads.
constexpr GameRecord games[] = {
    trackfld,
    clone_of(trackfld, "trackflc", "Track & Field (Centuri)",
             {.manufacturer = "Konami (Centuri license)"}),
    clone_of(trackfld, "hyprolym", "Hyper Olympic"),
    clone_of(trackfld, "hyprolyb", "Hyper Olympic (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_trackfld<TrackfldSound::hyper_olympic_bootleg>,
              .rom_list = hyprolyb_roms}),
    hyperspt,
    clone_of(hyperspt, "hpolym84", "Hyper Olympics '84", {.manufacturer = "Konami"}),
    roadf,
    clone_of(roadf, "roadf2", "Road Fighter (set 2)"),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file by default; extern makes the
// table visible to the rest of the program.
extern const GameTable trackfld_games{games};

}  // namespace vesk
