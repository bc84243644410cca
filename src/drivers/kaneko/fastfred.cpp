// Kaneko's Fly-Boy, Fast Freddie and Jump Coaster: a Z80 with a 32 x 32 character layer whose
// columns each take their own scroll and colour from an attribute RAM, kept drawn in a bitmap,
// 16x16 sprites, 3-bit graphics, and 256 colours from three PROMs, of which the program points
// the background's entry 0 at any other. Banks of characters and colours are single-bit latches.
// Fly-Boy and Fast Freddie have a sound Z80 with two AY-3-8910; Jump Coaster one AY on its main
// CPU, and its own sprite code bits.
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Two bytes for each of the 32 columns: column 5 has its scroll in byte 10 and its colour in byte
// 11. Writes pass through fastfred_attributes_w, since the colour bytes are baked into the drawn
// bitmap.
MappedRam<u8> attributes;  // each column's scroll, then its colour
// Four bytes a sprite, so the 32 mapped bytes hold eight. They are plain RAM with no dirty marks,
// because sprites are drawn afresh at each update.
MappedRam<u8> sprites;     // y, code and flips, colour, x

// Registered for save states in video_start_fastfred; a field added here must be added to that
// call too. Each bank bit is kept apart because the program writes each at its own address.
struct {
    bool charbank[2] = {};   // bits 8 and 9 of every character code
    bool colorbank[2] = {};  // bits 3 and 4 of every colour
    u8 background = 0;       // the PROM entry that palette entry 0 shows
} board;

// Not part of the saved state: the reset function of whichever machine runs sets it again.
bool jump_coaster = false;  // its sprite format; the machine's, not the program's

// --- Video --------------------------------------------------------------------------------------

Rgb prom_color(u32 entry) {
    // The three PROMs lie one after another, 256 bytes each, and one colour takes a nibble from
    // the same place in each: entry 0x1c reads bytes 0x01c, 0x11c and 0x21c.
    const std::span<const u8> prom = region_bytes(REGION_TYPE_PROMS);
    if (prom.size() < 0x300) return {};
    // Keeps the highest index at 0x2ff, which the size test above has already covered.
    entry &= 0xff;
    return color_from_nibbles(prom[entry], prom[0x100 + entry], prom[0x200 + entry]);
}

// Pen 0 of every colour code shows palette entry 0, the background.
void palette_init_fastfred(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x300) return;
    // Entry 0 gets its own PROM colour here, and video_update_fastfred replaces it with the
    // background's choice at each update.
    for (u32 i = 0; i < 256; ++i) palette_set_color(i, prom_color(i));
    // Colour code 3 owns places 24 to 31: its pen 5 is entry 29, while its pen 0, place 24, is
    // sent to entry 0. PROM entries 8, 16 and so on are thus seen only when the background latch
    // names them.
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i % 8 ? i : 0);
}

bool video_start_fastfred() {
    // The board is named first, then each field that the state holds.
    start_state("fastfred", board, board.charbank, board.colorbank, board.background);
    return video_start_generic();
}

// A colour byte's change has its column redrawn; a scroll byte's draws nothing.
void fastfred_attributes_w(u32 offset, u8 data) {
    // The comparison has to come before the store below, or no change would ever be seen. Writing
    // the same colour again marks nothing.
    if (offset & 1 && attributes[offset] != data) {
        // Cells are numbered row by row, 32 to a row. Offset 11 belongs to column 5, so cells 5,
        // 37, 69 and on to 997 are marked.
        for (u32 row = 0; row < 32; ++row) wrapped(videoram_dirty, row * 32 + (offset >> 1)) = 1;
    }
    // Scroll bytes are stored too and take effect at the next update, which reads all 32 of them.
    attributes[offset] = data;
}

void fastfred_charbank_w(u32 offset, u8 data) {
    // The latch is part of each cell's character code, so a change alters cells whose own video
    // RAM did not change; that is why it goes through vh_set_attribute and not a plain store.
    // Offset 0 is bit 8 of the code, offset 1 bit 9.
    vh_set_attribute(&board.charbank[offset & 1], bit(data, 0));
}

void fastfred_colorbank_w(u32 offset, u8 data) {
    // Offset 0 is bit 3 of the colour and offset 1 bit 4. Cells already drawn depend on it as they
    // do on the character bank.
    vh_set_attribute(&board.colorbank[offset & 1], bit(data, 0));
}

// Mapped at two addresses, 0xf006 and 0xf116; the Y flip likewise at 0xf007 and 0xf117.
void fastfred_flip_screen_x_w(u32, u8 data) { screen_flip_x_set(bit(data, 0)); }
void fastfred_flip_screen_y_w(u32, u8 data) { screen_flip_y_set(bit(data, 0)); }

// No cell needs redrawing for this: the drawn pixels keep palette entry 0, and the next update
// changes what that entry shows.
void fastfred_background_color_w(u32, u8 data) { board.background = data; }

void video_update_fastfred(Bitmap* bitmap, const Rectangle*) {
    // Done at each update, so a latch value brought back by a loaded state shows without a new
    // write.
    palette_set_color(0, prom_color(board.background));
    const bool flip_x = screen_flipped_x;
    const bool flip_y = screen_flipped_y;
    // Both latches set give 0x300, so video RAM byte 0x41 then draws character 0x341.
    const u32 charbank = u32(board.charbank[0]) << 8 | u32(board.charbank[1]) << 9;
    // With three bits from the attribute byte this gives colour codes 0 to 31, as many as the
    // graphics are decoded with.
    const u32 colorbank = u32(board.colorbank[0]) << 3 | u32(board.colorbank[1]) << 4;

    // The cells are drawn without their scroll, which is applied when the bitmap is copied;
    // scrolling a column therefore redraws no character.
    redraw_dirty_characters([&](u32 o) {
        const u32 column = o % 32;
        const u32 row = o / 32 % 32;
        // Cell 33, at column 1 and row 1, lands at (8, 8), or at (240, 240) with both flips on.
        // The character itself is turned along with its place.
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[o] | charbank,
                (attributes[2 * column + 1] & 7) | colorbank, flip_x, flip_y,
                8 * int(flip_x ? 31 - column : column), 8 * int(flip_y ? 31 - row : row), nullptr,
                DRAW_OPAQUE);
    });

    // Indexed by the column on the screen, not by the column in attribute RAM; the two differ when
    // X is flipped.
    int columns[32];
    for (u32 column = 0; column < 32; ++column) {
        const int amount = attributes[2 * column];
        // An amount of 16 for column 5 is stored as -16 in place 5. With both flips on it becomes
        // +16 in place 26, so that the turned picture moves the other way.
        columns[flip_x ? 31 - column : column] = flip_y ? amount : -amount;
    }
    // The empty argument means no row scroll. The opaque copy covers the last frame, so it has to
    // come before the sprites.
    copybitmap_scroll(bitmap, generic_bitmap, {}, columns, &Machine->visible_area, DRAW_OPAQUE);

    // Sprites never reach the 16 columns at the left, or at the right of the turned screen.
    const Rectangle area = flip_x ? Rectangle{0, 239, 16, 239} : Rectangle{16, 255, 16, 239};
    // Walking from the end draws the first sprite in RAM last, which puts it over the others where
    // they overlap.
    walk_sprites<4>(sprites.span(),
                    [&](auto sprite) {
                        const u8 code = sprite[1];
                        // Byte 0xc5 on Jump Coaster is sprite 5, flipped in Y but not in X, since
                        // bit 6 flips when clear. On the other boards it is sprite 0x45 with no
                        // flip, since there bit 7 flips when clear and X has no bit.
                        bool sprite_flip_x = jump_coaster ? !bit(code, 6) : false;
                        bool sprite_flip_y = jump_coaster ? bit(code, 7) : !bit(code, 7);
                        int x = sprite[3];
                        // The byte counts upwards from the bottom. Both 0, which gives 240, and
                        // 240, which gives 0, put the 16 lines wholly outside the clip.
                        int y = 240 - sprite[0];
                        if (flip_x) {
                            // 240 is 256 less the sprite's width: a sprite over pixels 40 to 55
                            // moves to 200 to 215. Its own flip is inverted as well, so it mirrors
                            // with its place.
                            x = 240 - x;
                            sprite_flip_x = !sprite_flip_x;
                        }
                        if (flip_y) {
                            // The same mirroring in Y: 240 - (240 - y) is the byte itself.
                            y = sprite[0];
                            sprite_flip_y = !sprite_flip_y;
                        }
                        // The mask takes the flip bits out of the code: two bits on Jump Coaster,
                        // one elsewhere. Sprites share the characters' colour bank, and their pen
                        // 0 is left undrawn.
                        drawgfx(bitmap, Machine->gfx[1], code & (jump_coaster ? 0x3f : 0x7f),
                                (sprite[2] & 7) | colorbank, sprite_flip_x, sprite_flip_y, x, y,
                                &area, DRAW_PEN, 0);
                    },
                    {.backwards = true});
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
// The latches of both boards: the interrupt's enable, the banks and the flips.
constexpr MapRow<u8> latch_rows[] = {
    {0xf001, 0xf001, {}, interrupt_enable_w},
    {0xf002, 0xf003, {}, fastfred_colorbank_w},
    {0xf004, 0xf005, {}, fastfred_charbank_w},
    {0xf006, 0xf006, {}, fastfred_flip_screen_x_w},
    {0xf007, 0xf007, {}, fastfred_flip_screen_y_w},
    {0xf116, 0xf116, {}, fastfred_flip_screen_x_w},
    {0xf117, 0xf117, {}, fastfred_flip_screen_y_w},
};

// Several addresses do one thing when read and another when written: 0xe000 reads the first input
// port but sets the background colour, and 0xf800 kicks the watchdog but sends the sound command.
constexpr MapRow<u8> fastfred_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_NOP,     {}},
    {0xc000, 0xc7ff, HANDLER_RAM,     HANDLER_RAM},
    {0xc800, 0xcfff, {},              HANDLER_NOP},
    {0xd000, 0xd3ff, HANDLER_RAM,     {generic_videoram_w, &videoram, &videoram_size}},
    {0xd400, 0xd7ff, {},              generic_videoram_w},
    {0xd800, 0xd83f, HANDLER_RAM,     {fastfred_attributes_w, &attributes}},
    {0xd840, 0xd85f, HANDLER_RAM,     {HANDLER_RAM, &sprites}},
    {0xd860, 0xd8ff, HANDLER_RAM,     HANDLER_RAM},
    {0xd900, 0xdbff, {},              HANDLER_RAM},
    {0xe000, 0xe000, in_port_0_r,     fastfred_background_color_w},
    {0xe800, 0xe800, in_port_1_r,     {}},
    {0xf000, 0xf000, in_port_2_r,     HANDLER_NOP},
    {0xf800, 0xf800, watchdog_kick_r, sound_latch_w},
};

// Address 0x3000 also has two uses: a read takes the command from the main CPU, a write sets this
// CPU's interrupt enable.
constexpr MapRow<u8> fastfred_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,   HANDLER_RAM},
    {0x3000, 0x3000, sound_latch_r, interrupt_enable_w},
    {0x4000, 0x4000, {},            HANDLER_RAM},
    {0x5000, 0x5000, {},            AY8910_select_0_w},
    {0x5001, 0x5001, {},            AY8910_data_0_w},
    {0x6000, 0x6000, {},            AY8910_select_1_w},
    {0x6001, 0x6001, {},            AY8910_data_1_w},
};

// The attributes and the characters lie at other addresses than on the Fast Freddie board. There
// is no sound latch, as this CPU writes the AY itself at 0xf800 and 0xf801.
constexpr MapRow<u8> jumpcoas_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
    {0xc800, 0xcfff, {},          HANDLER_NOP},
    {0xd000, 0xd03f, HANDLER_RAM, {fastfred_attributes_w, &attributes}},
    {0xd040, 0xd05f, HANDLER_RAM, {HANDLER_RAM, &sprites}},
    {0xd060, 0xd3ff, HANDLER_RAM, HANDLER_NOP},
    {0xd800, 0xdbff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xdc00, 0xdfff, {},          generic_videoram_w},
    {0xe000, 0xe000, {},          fastfred_background_color_w},
    {0xe800, 0xe800, in_port_0_r, {}},
    {0xe802, 0xe802, in_port_1_r, {}},
    {0xe803, 0xe803, in_port_2_r, {}},
    {0xf000, 0xf000, {},          HANDLER_NOP},
    {0xf800, 0xf800, HANDLER_NOP, AY8910_select_0_w},
    {0xf801, 0xf801, {},          AY8910_data_0_w},
};

// The shared latches overlap no row of either board: 0xf000 is a single address in both, and the
// latches begin at 0xf001.
constexpr auto fastfred_map = join_maps(latch_rows, fastfred_rows);
constexpr auto jumpcoas_map = join_maps(latch_rows, jumpcoas_rows);
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

// Three planes, a third of the region each.
constexpr GraphicsLayout thirds_layout(u16 size, u32 total) {
    // At size 8 the repeats are single and an element takes 8 bytes in each plane. At size 16 it
    // is four such cells, top left, top right, bottom left and bottom right: the right half starts
    // 64 bits on, the lower half 128, and the next element 256.
    return {.width = size,
            .height = size,
            .total = total,
            .planes = 3,
            .plane_offset = {REGION_FRACTION(2, 3), REGION_FRACTION(1, 3), 0},
            .x_offset = steps(0, 8).repeated(size / 8, 64),
            .y_offset = steps(0, 8, 8).repeated(size / 8, 128),
            .element_increment = u16(size * size)};
}

// The 0x6000-byte region has 0x2000 bytes a plane, or 1024 characters, just what eight code bits
// and two bank bits can name.
constexpr GraphicsLayout fastfred_char_layout = thirds_layout(8, REGION_FRACTION(1, 3));
// 0x1000 bytes a plane at 32 bytes each make 128 sprites, matching the seven-bit code.
constexpr GraphicsLayout fastfred_sprite_layout = thirds_layout(16, REGION_FRACTION(1, 3));
// A fixed count, since the region is shared: 256 characters fill the first 0x800 bytes of each
// third, and the 64 sprites fill the 0x800 after them.
constexpr GraphicsLayout jumpcoas_char_layout = thirds_layout(8, 256);
constexpr GraphicsLayout jumpcoas_sprite_layout = thirds_layout(16, 64);

// Both sets start at colour 0 with 32 codes of eight pens, so characters and sprites share the
// whole 256-place table.
constexpr GraphicsDecodeEntry fastfred_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fastfred_char_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &fastfred_sprite_layout, 0, 32},
};

// The sprites follow the characters in the same ROMs.
constexpr GraphicsDecodeEntry jumpcoas_graphics[] = {
    {REGION_TYPE_GFX1, 0, &jumpcoas_char_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x800, &jumpcoas_sprite_layout, 0, 32},
};

constexpr AY8910Interface fastfred_ay8910_interface{
    .num = 2, .baseclock = 1'536'000, .mixing_level = {25, 25}};
constexpr AY8910Interface jumpcoas_ay8910_interface{
    .num = 1, .baseclock = 1'536'000, .mixing_level = {25}};

// The false has to be written out: the flag is one variable for both machines, and a Jump Coaster
// run before this one would leave it true.
void machine_init_fastfred() { jump_coaster = false; }
void machine_init_jumpcoas() { jump_coaster = true; }

// What both boards share. The constructors add the reset function, the graphics and the sound, and
// Fast Freddie's a second CPU.
void board_base(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(map).vblank_irq(gen_nmi_pulse);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 256, 256, palette_init_fastfred);
    mdesc_set_video(md, video_start_fastfred, video_update_fastfred);
}

void construct_fastfred(MachineDescription& md) {
    board_base(md, fastfred_map);
    // Four NMIs a frame at 60 frames make 240 a second for the sound program.
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO, 1'536'000)
        ->memory(fastfred_sound_map)
        .vblank_irq(gen_nmi_pulse, 4);
    md.machine_reset_fn = machine_init_fastfred;
    md.gfx_decode_list = fastfred_graphics;
    mdesc_add_sound(md, "ay8910", fastfred_ay8910_interface);
}

void construct_jumpcoas(MachineDescription& md) {
    board_base(md, jumpcoas_map);
    md.machine_reset_fn = machine_init_jumpcoas;
    md.gfx_decode_list = jumpcoas_graphics;
    mdesc_add_sound(md, "ay8910", jumpcoas_ay8910_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto flyboy_buttons = port(
    active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2), active_high(0x04, IPT_UNUSED),
    active_high(0x08, IPT_START1), active_high(0x10, IPT_START2), active_high(0x20, IPT_UNUSED),
    buttons(1, {0x40}, Active::high), buttons(2, {0x80}, Active::high));

// One byte carries both sticks, interleaved: player 1 has bits 0, 1, 4 and 5, player 2 has bits 2,
// 3, 6 and 7.
constexpr auto flyboy_sticks =
    port(joystick_8way(1, {.up = 0x10, .down = 0x20, .left = 0x01, .right = 0x02}, Active::high),
         joystick_8way(2, {.up = 0x40, .down = 0x80, .left = 0x04, .right = 0x08}, Active::high));

// The values are those of a two-bit field by itself, so one list serves both slots: setting 2 is
// 0x02 for Coin A and 0x08 for Coin B.
constexpr DipSetting flyboy_coins[] = {{3, "6 Coins/1 Credit"},
                                       {2, "2 Coins/1 Credit"},
                                       {0, "1 Coin/1 Credit", is_default},
                                       {1, "1 Coin/2 Credits"}};

template <typename Bit6>
constexpr auto flyboy_switches(const Bit6& bit_6) {
    // Bit 6 is left to the caller, the one switch on which Fly-Boy and Jump Coaster differ.
    return port(
        dip_field(0x03, "Coin A", flyboy_coins), dip_field(0x0c, "Coin B", flyboy_coins),
        with_cheat_setting(
            dip(0x30, "Lives", {{0x00, "3", is_default}, {0x10, "5"}, {0x20, "7"}, {0x30, "255"}}),
            0x30),
        bit_6, cabinet(0x80, 0x00));
}

constexpr auto flyboy_invulnerability =
    with_flags(on_when_high(0x40, "Invulnerability"), IPF_CHEAT_ONLY);

// The order is the port number: buttons are port 0, sticks 1 and switches 2, as the map reads them
// at 0xe000, 0xe800 and 0xf000.
constexpr auto flyboy_ports =
    join(flyboy_buttons, flyboy_sticks, flyboy_switches(flyboy_invulnerability));

// The two bits that Fly-Boy leaves unused, 0x04 and 0x20, become the service switch and a third
// coin. The other buttons stay shared, so an edit to flyboy_buttons reaches all the games.
constexpr auto fastfred_ports = join(
    amend_port(flyboy_buttons, 0, service_mode(0x04, Active::high), active_high(0x20, IPT_COIN3)),
    flyboy_sticks,
    port(dip(0x0f, "Coinage",
             {{0x00, "A 1/1 B 1/1", is_default},
              {0x01, "A 2/1 B 2/1"},
              {0x02, "A 2/1 B 1/3"},
              {0x03, "A 1/1 B 1/2"},
              {0x04, "A 1/1 B 1/3"},
              {0x05, "A 1/1 B 1/4"},
              {0x06, "A 1/1 B 1/5"},
              {0x07, "A 1/1 B 1/6"},
              {0x08, "A 1/2 B 1/2"},
              {0x09, "A 1/2 B 1/4"},
              {0x0a, "A 1/2 B 1/5"},
              {0x0e, "A 1/2 B 1/6"},
              {0x0b, "A 1/2 B 1/10"},
              {0x0c, "A 1/2 B 1/11"},
              {0x0d, "A 1/2 B 1/12"},
              {0x0f, "Free Play"}}),
         dip(0x10, "Lives", {{0x00, "3", is_default}, {0x10, "5"}}),
         dip(0x60, "Bonus Life",
             {{0x20, "30000", is_default}, {0x40, "50000"}, {0x60, "100000"}, {0x00, "None"}}),
         cabinet(0x80, 0x00)));

// Here the switches come first, because this board reads port 0 at 0xe800 for them, then the
// buttons at 0xe802 and the sticks at 0xe803.
constexpr auto jumpcoas_ports =
    join(flyboy_switches(dip(0x40, "Unused", {{0x00, "Off", is_default}, {0x40, "On"}})),
         flyboy_buttons, flyboy_sticks);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto color_proms =
    join(rom_region(REGION_TYPE_PROMS, 0x300), rom_series(0x000, 0x100, {"", "", ""}));

// Eight chips of 0x1000 bytes fill the program space from 0x0000 to 0x7fff.
constexpr auto fastfred_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000),
                 rom_series(0x0000, 0x1000, {"", "", "", "", "", "", "", ""}),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x0000, 0x2000),
                 rom_image(REGION_TYPE_GFX1, "", 0x6000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x3000, REGIONFLAG_DISPOSE), color_proms));

constexpr auto jumpcoas_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000),
                 rom_image(REGION_TYPE_GFX1, "", 0x3000, REGIONFLAG_DISPOSE), color_proms));

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord flyboy{"flyboy", "", "1982", "Fly-Boy", "Kaneko",
    construct_fastfred, flyboy_ports, fastfred_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING};

// Each clone gives its own flags, so neither takes over Fly-Boy's not-working mark.
constexpr GameRecord games[] = {
    flyboy,
    clone_of(flyboy, "flyboyb", "Fly-Boy (bootleg)", {.flags = ORIENT_ROT90}),
    clone_of(flyboy, "fastfred", "Fast Freddie",
             {.manufacturer = "Atari", .input_port_list = fastfred_ports, .flags = ORIENT_ROT90}),
    {"jumpcoas", "", "1983", "Jump Coaster", "Kaneko",
     construct_jumpcoas, jumpcoas_ports, jumpcoas_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// The extern is needed: a const object at namespace scope otherwise has internal linkage, and no
// other source could refer to the table.
extern const GameTable fastfred_games{games};

}  // namespace vesk
