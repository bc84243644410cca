// Midway's third MCR generation: a 5 MHz Z80 with the CTC of the earlier boards, 32 x 30 tiles of
// 16 x 16 with an 11-bit code and 64 colours, and 32 x 32 sprites drawn with a priority mask.
// Variants: Discs of Tron with a speech board and a lamp-lit backdrop round a larger screen; the
// "mono" boards, one board with its sound board on it, with other port and palette addresses and
// inverted tile colours; and the Spy Hunter board, whose background is a scrolling layer of
// 64 x 32 tiles, with a layer of characters over it and, on Spy Hunter, the dashboard's lamps.
#include "drivers/midway/mcr.h"
#include "drivers/midway/mcr_video.h"
#include "video/artwork.h"

namespace vesk {
namespace {

// One instance serves every game here, so a field's meaning can depend on which game's handlers
// are installed. The handlers carry state from one port access to the next in it, and
// machine_start_mcr3 names the fields one by one for start_state.
struct {
    u8 last_flip = 0;
    // Each game keeps its own encoding: 0 or 1 for Demolition Derby, Star Guards and the Spy
    // Hunter ports, 0 to 3 for Max RPM, and 0 or 0x80 for Power Drive, where it is the port's bit
    // 7 itself.
    u8 input_mux = 0;
    u8 last_dial = 0;
    int dial_delta = 0;
    // ANDed with port 2, whose buttons are active low, so a cleared bit is a pressed button and
    // 0xff presses nothing.
    u8 aim_mask = 0xff;
    int aim_hold = 0;
    // Either 0 or 0x10.
    u8 stargrds_toggle = 0;
    // 0 is neutral and 4 the top gear; player 1 comes first.
    u8 maxrpm_gear[2] = {};
    // Starting at 0 means that the first read can find no falling edge, so no gear moves before a
    // button has been seen released.
    u8 maxrpm_last_shift = 0;
    // Eight entries because the port selects one with three bits; draw_lamps shows the first five.
    u8 spyhunt_lamp[8] = {};
    u8 spyhunt_last_port4 = 0;
} board;

// What differs from game to game on the Spy Hunter board.
struct SpyhuntLayout {
    // The struct is passed as a template argument, so its members have to stay public and of types
    // that are usable at compile time.
    u32 sprite_color_mask = 0;
    // A negative shift in 16 bits: 0xfff0 stands for -16.
    u16 scroll_offset = 0;
    bool lamps_shown = false;
};

// The address maps bind these to memory, so which of them a game really has depends on its map:
// spyhunt_map has no tile_ram, and the other maps have neither background_ram nor alpha_ram.
MappedRam<u8> tile_ram;
MappedRam<u8> sprite_ram;
MappedRam<u8> palette_ram;
MappedRam<u8> background_ram;  // Spy Hunter: one byte a 64 x 32 tile
MappedRam<u8> alpha_ram;       // and one a character

McrTileCache<> tiles;
// 0x800 entries, one for each byte of background_ram: 64 columns of 32 tiles.
McrTileCache<0x800> background_tiles;
// Holds the whole layer, unscrolled; scrolling happens when it is copied to the screen.
Bitmap* spyhunt_background = nullptr;
// Indexed by bit 6 of Discs of Tron's port 4. Both stay null if the first picture fails to load.
Artwork* dotron_backdrop[2] = {};
SpyhuntLayout spyhunt_layout;

// --- Video --------------------------------------------------------------------------------------

void mcr3_paletteram_w(u32 offset, u8 data) {
    // The map sends writes to this handler, not straight to RAM, so the byte has to be stored
    // here.
    palette_ram[offset] = data;
    // A colour has nine bits, eight from the data and the ninth from address bit 0. Offset 0x05
    // sets colour 2 with the ninth bit set, and offset 0x85 reaches the same colour, as the index
    // is cut to 64.
    mcr_set_color((offset >> 1) & 0x3f, data, bit(offset, 0));
}

// Both bytes go into the key, so a change of code, flip or colour alike is noticed. Bytes 0x34 and
// 0x56 give 0x5634.
u32 tile_key(u32 index) { return tile_ram[2 * index] | u32(tile_ram[2 * index + 1]) << 8; }

// ColorXor is 0 for the plain boards and 3 for the mono boards, where it swaps colour 0 with 3 and
// 1 with 2.
template <u32 ColorXor>
void draw_tile(u32 index) {
    const u8 attributes = tile_ram[2 * index + 1];
    // Attribute bits 0 and 1 become code bits 8 and 9, and bit 6 becomes bit 10. Bytes 0x34 and
    // 0x56 give 0x34 + 0x200 + 0x400 = 0x634, flipped in x, with colour 1 before the XOR.
    const u32 code = tile_ram[2 * index] | u32(attributes & 3) << 8 | u32(attributes & 0x40) << 4;
    bool flip_x = bit(attributes, 2);
    bool flip_y = bit(attributes, 3);
    int column = int(index % 32);
    int row = int(index / 32);
    // Turning the screen round takes both steps: tile 0 moves to column 31, row 29, at pixel 496,
    // 464, and its own picture is mirrored as well. A row of 30 or 31 would land above the screen,
    // at -16 or -32.
    if (mcr.flip_state) {
        column = 31 - column;
        row = 29 - row;
        flip_x = !flip_x;
        flip_y = !flip_y;
    }
    drawgfx(generic_bitmap, Machine->gfx[0], code, bits(attributes, 4, 2) ^ ColorXor, flip_x,
            flip_y, 16 * column, 16 * row, &Machine->visible_area, DRAW_OPAQUE);
}

bool video_start_mcr3() {
    // The bitmap starts without any tiles on it, so nothing remembered from an earlier run may
    // count as drawn.
    tiles.forget();
    return plain_bitmap_video_start();
}

template <u32 ColorXor>
void video_update_mcr3(Bitmap* bitmap, const Rectangle*) {
    // The flip state goes in beside the keys because a flip moves every tile without changing a
    // byte of tile RAM.
    tiles.redraw(tile_key, draw_tile<ColorXor>, mcr.flip_state);
    // The tiles stay in generic_bitmap from frame to frame, and sprites are drawn on the copy.
    // Drawn into generic_bitmap itself, they would leave trails over tiles that had not changed.
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    mcr3_draw_sprites(bitmap, sprite_ram, {});
}

// --- Discs of Tron: a larger screen, with the backdrop round the picture -------------------------

constexpr Rectangle dotron_picture{90, 601, 118, 597};

// The game's own colours fill pens 0 to 63, so both pictures take theirs from 64 up. The second is
// loaded only if the first was, and without artwork the visible area shrinks to the 512 x 480
// picture, leaving no empty border.
bool video_start_dotron() {
    if (!video_start_mcr3()) return false;
    artwork_load_backdrop("dotron1.png", 64);
    dotron_backdrop[0] = artwork_backdrop;
    dotron_backdrop[1] = artwork_backdrop ? artwork_load_screen("dotron2.png", 64) : nullptr;
    // The tiles are clipped to dotron_picture, so this fill is what remains in the border round
    // them.
    bitmap_fill(generic_bitmap, Machine->pens[64], &Machine->visible_area);
    if (!artwork_backdrop) {
        screen_set_visible_area(dotron_picture.min_x, dotron_picture.max_x, dotron_picture.min_y,
                                dotron_picture.max_y);
    }
    return true;
}

void draw_dotron_tile(u32 index) {
    const u8 attributes = tile_ram[2 * index + 1];
    const u32 code = tile_ram[2 * index] | u32(attributes & 3) << 8;
    drawgfx(generic_bitmap, Machine->gfx[0], code, bits(attributes, 4, 2), bit(attributes, 2),
            bit(attributes, 3), 16 * int(index % 32) + dotron_picture.min_x,
            16 * int(index / 32) + dotron_picture.min_y, &dotron_picture, DRAW_OPAQUE);
}

void video_update_dotron(Bitmap* bitmap, const Rectangle*) {
    tiles.redraw(tile_key, draw_dotron_tile, false);
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    // Sprites move by the same 90 and 118 as the tiles; the two offsets have to change together.
    mcr3_draw_sprites(bitmap, sprite_ram, {.dx = dotron_picture.min_x, .dy = dotron_picture.min_y});
}

// --- The Spy Hunter board -----------------------------------------------------------------------

void palette_init_spyhunt(std::span<u8>, std::span<u16>, std::span<const u8>) {
    // Four fixed pens for the character layer, which decodes its pixels 0 to 3 from pen 64 up.
    // Palette RAM cannot disturb them, since mcr3_paletteram_w stops at colour 63.
    palette_set_color(64, 0, 0, 0);
    palette_set_color(65, 0, 255, 0);
    palette_set_color(66, 0, 0, 255);
    palette_set_color(67, 255, 255, 255);
}

template <SpyhuntLayout Layout>
bool video_start_spyhunt() {
    // The update function is shared by the three games, so the choice made at compile time is
    // copied to where it can read it.
    spyhunt_layout = Layout;
    background_tiles.forget();
    // 64 x 64 by 32 x 32 pixels, the full layer.
    spyhunt_background = tracked_bitmap_create(4096, 1024);
    return spyhunt_background != nullptr;
}

// Tiles run down the columns, in two halves. Index bits 4 to 9 give the column, bits 0 to 3 the
// row, and bit 10 adds 16 rows. Index 0x4a3 is column 0x0a and row 3 + 16 = 19, so it is drawn at
// 640, 608.
void draw_background_tile(u32 index) {
    const u8 b = background_ram[index];
    const int x = int((index >> 4) & 0x3f) * 64;
    const int y = int((index & 0x0f) | ((index >> 6) & 0x10)) * 32;
    // Bit 6 of the byte flips the tile vertically and bit 7 moves down into its place in the code:
    // 0xc5 is tile 0x45, flipped. The null clip is there because the target is the whole layer,
    // larger than the screen.
    drawgfx(spyhunt_background, Machine->gfx[0], (b & 0x3f) | (b & 0x80) >> 1, 0, false, bit(b, 6),
            x, y, nullptr, DRAW_OPAQUE);
}

// An unlit lamp is as many spaces as its name has letters, so the other names keep their places.
// The names take 22 characters and the four gaps 8, which fills the 30 cells of the column
// exactly.
void draw_lamps(Bitmap* bitmap) {
    static constexpr const char* lamp_names[5][2] = {{"   ", "OIL"},
                                                     {"       ", "MISSILE"},
                                                     {"   ", "VAN"},
                                                     {"     ", "SMOKE"},
                                                     {"    ", "GUNS"}};
    std::string text;
    for (int lamp = 0; lamp < 5; ++lamp) {
        if (lamp != 0) text += "  ";
        text += lamp_names[lamp][board.spyhunt_lamp[lamp] & 1];
    }
    for (size_t n = 0; n < text.size() && n < 30; ++n) {
        // The text goes in the 16 pixels right of the playfield, from the bottom up: the first
        // letter is at y = 464 and the thirtieth at 0. Spaces are drawn too, opaquely, and so wipe
        // out a lamp that has gone off.
        drawgfx(bitmap, Machine->gfx[2], u8(text[n]), 0, false, false, 480, (29 - int(n)) * 16,
                &Machine->visible_area, DRAW_OPAQUE);
    }
}

void video_update_spyhunt(Bitmap* bitmap, const Rectangle* clip) {
    Rectangle area = clip ? *clip : Machine->visible_area;
    // Column 480 onward belongs to the lamps, so background, sprites and characters are all held
    // to 479.
    area.max_x = std::min(area.max_x, 479);
    area.max_y = std::min(area.max_y, 479);
    background_tiles.redraw([](u32 index) { return u32(background_ram[index]); },
                            draw_background_tile, false);
    // Tiles are stored at half size and doubled, so one scroll step is two pixels. With an offset
    // of 0xfff0 and a scroll of 0x10 the result is 0xffd0, which is -48 in 16 bits; as 65536 is a
    // multiple of the layer's 4096, the wrap causes no jump.
    const int scroll_x = int(u16(spyhunt_layout.scroll_offset - 2 * mcr.scroll_x));
    const int scroll_y = -2 * int(mcr.scroll_y);
    copybitmap_scroll(bitmap, spyhunt_background, std::span(&scroll_x, 1), std::span(&scroll_y, 1),
                      &area, DRAW_OPAQUE);
    mcr3_draw_sprites(bitmap, sprite_ram,
                      {.color_mask = spyhunt_layout.sprite_color_mask, .code_xor = 0x80, .dx = -12},
                      &area);
    // Characters also run down the columns, 32 to each, and the first column is off the left edge:
    // index 33 is at x = 0, y = 16. The test comes before the decrement, so the unsigned index can
    // reach 0 and still end the loop.
    for (u32 index = alpha_ram.count(); index-- > 0;) {
        const u8 c = alpha_ram[index];
        // Code 0 counts as blank and is skipped whatever its picture holds.
        if (c == 0) continue;
        drawgfx(bitmap, Machine->gfx[2], c, 0, false, false, int(index / 32) * 16 - 16,
                int(index % 32) * 16, &area, DRAW_PEN, 0);
    }
    // Drawn to the visible area, not to the narrowed one, which would cut the whole column off.
    if (spyhunt_layout.lamps_shown) draw_lamps(bitmap);
}

// --- Controls -----------------------------------------------------------------------------------

// A fast turn of the dial presses "Aim Up" or "Aim Down" for the next five reads.
u8 dotron_port2_r(u32) {
    const u8 dial = input_port_read(6);
    // Movement adds up over reads, so a turn need not happen within one: dial values 0, 3 and 6
    // reach a delta of 6 on the third read and trip the test. The sum then starts again from 0.
    board.dial_delta += i8(dial) - i8(board.last_dial);
    board.last_dial = dial;
    if (board.dial_delta > 5 || board.dial_delta < -5) {
        // 0xef clears bit 4, "Aim Up", and 0xdf bit 5, "Aim Down".
        board.aim_mask = board.dial_delta > 5 ? 0xef : 0xdf;
        board.aim_hold = 5;
        board.dial_delta = 0;
    }
    // The read that trips the test is itself the first of the five: the hold goes from 5 to 0 over
    // five reads, and the sixth restores the mask. Setting it back to 0 keeps it from counting
    // down below zero while the dial rests.
    if (board.aim_hold-- <= 0) {
        board.aim_hold = 0;
        board.aim_mask = 0xff;
    }
    // The AND leaves the real buttons working beside the dial.
    return input_port_read(2) & board.aim_mask;
}

void dotron_port4_w(u32 offset, u8 data) {
    const u8 lamps = bits(data, 6, 2);
    board_led_set(0, bit(lamps, 0));
    board_led_set(1, bit(lamps, 1));
    // Bit 6 both lights LED 0 and picks the backdrop. The entry is null when no artwork was
    // loaded, and then the current backdrop is left as it is.
    if (Artwork* const backdrop = dotron_backdrop[lamps & 1]) artwork_backdrop = backdrop;
    snt_command_w(offset, data);
}

// Bit 6 selects the second pair of wheels and bit 7 the first. With neither set the choice stands;
// with both set bit 7 wins, as it is tested last. The sound board gets the whole byte, these bits
// included.
void demoderb_port_w(u32 offset, u8 data) {
    if (bit(data, 6)) board.input_mux = 1;
    if (bit(data, 7)) board.input_mux = 0;
    tcs_command_w(offset, data);
}

// The handler covers ports 1 and 2, which arrive as offsets 0 and 1. With the second pair
// selected, offset 1 reads port 7, player 4's wheel.
u8 demoderb_track_r(u32 offset) {
    return input_port_read(int(offset & 1) + (board.input_mux ? 6 : 1));
}

// A joystick's direction as the two tread bits of a tank's controls.
constexpr u8 sarge_treads[16] = {0x00, 0x05, 0x0a, 0x00, 0x06, 0x04, 0x08, 0x00,
                                 0x09, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00};

// Stick up is index 1 and gives 0x05, both treads up; left is 4 and gives 0x06, left tread down
// and right tread up, which turns the tank. Opposite directions together give 0. The table's bits
// are cleared because the treads are active low, and the treads' own sticks still work.
u8 sarge_port1_r(u32) { return input_port_read(1) & ~sarge_treads[input_port_read(6) & 0x0f]; }
u8 sarge_port2_r(u32) { return input_port_read(2) & ~sarge_treads[input_port_read(6) >> 4]; }

// The multiplexer bits share port 5 with the common mono control, so the byte must be passed on as
// well; the same holds for the port 5 handlers of Power Drive and Star Guards.
void maxrpm_port5_w(u32 offset, u8 data) {
    board.input_mux = bits(data, 1, 2);
    mcr_mono_control_w(offset, data);
}

// Selections 0 to 3 read player 2's pedal, player 1's pedal, player 2's wheel and player 1's
// wheel.
u8 maxrpm_port1_r(u32) { return input_port_read(6 + (board.input_mux & 3)); }

// Two gear shifters, each stepped by a button for up and one for down; a start button puts its
// player's back into neutral.
u8 maxrpm_port2_r(u32) {
    // What the port reports for neutral and gears 1 to 4, before the final inversion.
    static constexpr u8 shift_codes[5] = {0, 5, 6, 1, 2};
    const u8 shift = input_port_read(10);
    const u8 start = input_port_read(0);
    // The start buttons are active low, with player 1 on bit 3 and player 2 on bit 2.
    if (!bit(start, 3)) board.maxrpm_gear[0] = 0;
    if (!bit(start, 2)) board.maxrpm_gear[1] = 0;
    // Buttons are active low, so a press is a bit going from 1 to 0. If the port goes from 0x0f to
    // 0x0e, bit 0 falls and player 1 shifts up once.
    const u8 falling = board.maxrpm_last_shift & ~shift;
    for (int player = 0; player < 2; ++player) {
        u8& gear = board.maxrpm_gear[player];
        if (bit(falling, 2 * player) && gear < 4) ++gear;
        if (bit(falling, 2 * player + 1) && gear > 0) --gear;
    }
    // Saved on every read; otherwise a button held down would step the gear again each time.
    board.maxrpm_last_shift = shift;
    // Player 1 has the high nibble. With player 1 in second and player 2 in neutral, 0x60 is
    // inverted to 0x9f.
    return u8(~(wrapped(shift_codes, board.maxrpm_gear[0]) << 4 |
                wrapped(shift_codes, board.maxrpm_gear[1])));
}

// Bit 7 is not a switch but a level that each write to port 7 reverses, whatever its data.
u8 powerdrv_port2_r(u32) { return u8((board.input_mux & 0x80) | (input_port_read(2) & 0x7f)); }
void powerdrv_port7_w(u32, u8) { board.input_mux = ~board.input_mux & 0x80; }

void powerdrv_port5_w(u32 offset, u8 data) {
    board_led_set(0, bit(data, 1));
    board_led_set(1, bit(data, 2));
    board_led_set(2, bit(data, 3));
    mcr_mono_control_w(offset, data);
}

u8 stargrds_port0_r(u32) {
    const u8 p = input_port_read(board.input_mux ? 6 : 0);
    // Bit 4 comes back reversed on every other read: with the input steady at 0xff, successive
    // reads give 0xef, 0xff, 0xef. The toggle is shared by both input ports, so changing between
    // them does not restart it.
    const u8 result = (p ^ board.stargrds_toggle) ^ 0x10;
    board.stargrds_toggle ^= 0x10;
    return result;
}

void stargrds_port5_w(u32 offset, u8 data) {
    board.input_mux = bit(data, 1);
    board_led_set(0, bit(data, 2));
    board_led_set(1, bit(data, 3));
    board_led_set(2, bit(data, 4));
    mcr_mono_control_w(offset, data);
}

// Rotates the byte left by one before the sound board sees it: 0x81 arrives as 0x03.
void stargrds_port6_w(u32 offset, u8 data) { sg_command_w(offset, u8(data << 1 | data >> 7)); }

// 0 reads the pedal and 1 the wheel.
u8 spyhunt_port2_r(u32) { return input_port_read(6 + (board.input_mux & 1)); }

// A lamp takes its bit 3 on a falling edge of bit 5.
void spyhunt_port4_w(u32 offset, u8 data) {
    board.input_mux = bit(data, 7);
    // The lamp's number and its new state come from the write in which bit 5 falls. Writing 0x2a
    // and then 0x0a sets lamp 2, "VAN", to 1.
    if (bit(board.spyhunt_last_port4, 5) && !bit(data, 5)) {
        board.spyhunt_lamp[data & 7] = bit(data, 3);
    }
    // Must follow the edge test, which needs the previous byte.
    board.spyhunt_last_port4 = data;
    csd_command_w(offset, data);
}

// The value depends on which instruction does the reading: the one at 0x0b29 gets 0x82, any other
// 0x92.
u8 turbotag_checksum_r(u32) { return cpunum_get_reg(0, REG_PREVIOUSPC) == 0x0b29 ? 0x82 : 0x92; }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mcr3_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM, HANDLER_RAM},
    {0xe800, 0xe9ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xf000, 0xf7ff, HANDLER_RAM, {HANDLER_RAM, &tile_ram}},
    {0xf800, 0xf8ff, {},          {mcr3_paletteram_w, &palette_ram}},
};

// The palette moves to 0xec00, and its old range is unmapped explicitly because the amended map
// would otherwise keep the row from mcr3_map.
constexpr auto mono_map = amend_map(mcr3_map, {
    {0xec00, 0xecff, {}, {mcr3_paletteram_w, &palette_ram}},
    {0xf800, 0xf8ff, {}, HANDLER_UNMAPPED},
});

// Background RAM takes the place that work RAM has in mcr3_map, and work RAM moves to where the
// tiles were. The 0x800 background bytes are 64 x 32 tiles and the 0x400 alpha bytes 32 x 32
// characters.
constexpr MapRow<u8> spyhunt_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe7ff, HANDLER_RAM, {HANDLER_RAM, &background_ram}},
    {0xe800, 0xebff, HANDLER_RAM, {HANDLER_RAM, &alpha_ram}},
    {0xf000, 0xf7ff, HANDLER_RAM, HANDLER_RAM},
    {0xf800, 0xf9ff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0xfa00, 0xfaff, HANDLER_RAM, {mcr3_paletteram_w, &palette_ram}},
};

// A single address inside the ROM range gets a handler; the rest of the map is unchanged.
constexpr auto turbotag_map = amend_map(spyhunt_map, {{0x0b53, 0x0b53, turbotag_checksum_r, {}}});

constexpr MapRow<u8> mcr3_rows[] = {
    {0x00, 0x00, {}, mcr_control_w},
    {0x1c, 0x1f, {}, ssio_command_w},
    {0x84, 0x86, {}, mcr_scroll_w},
    {0xe0, 0xe0, {}, watchdog_kick_w},
    {0xe8, 0xe8, {}, HANDLER_NOP},
};

constexpr MapRow<u8> mono_rows[] = {
    {0x05, 0x05, {}, mcr_mono_control_w},
    {0x07, 0x07, {}, watchdog_kick_w},
};

// A game's rows are joined ahead of the shared ones, so that a port in both goes to the game's
// handler, as port 5 does for Max RPM. The array is taken by reference to keep its length known at
// compile time.
template <size_t N>
constexpr auto mcr3_io(const MapRow<u8> (&game_rows)[N]) {
    return join_maps(game_rows, mcr3_rows, mcr_common_io);
}

template <size_t N>
constexpr auto mono_io(const MapRow<u8> (&game_rows)[N]) {
    return join_maps(game_rows, mono_rows, mcr_common_io);
}

// C++ has no arrays of length zero, so a game without ports of its own passes one row that has no
// handlers.
constexpr MapRow<u8> no_rows[] = {{0xff, 0xff, {}, {}}};
constexpr MapRow<u8> dotron_rows[] = {
    {0x02, 0x02, dotron_port2_r, {}},
    {0x04, 0x04, {},             dotron_port4_w},
};
constexpr MapRow<u8> demoderb_rows[] = {
    {0x01, 0x02, demoderb_track_r, {}},
    {0x04, 0x04, {},               demoderb_port_w},
};
// The same handlers as demoderb_rows, but on the mono board the write is at port 6.
constexpr MapRow<u8> demoderm_rows[] = {
    {0x01, 0x02, demoderb_track_r, {}},
    {0x06, 0x06, {},               demoderb_port_w},
};
constexpr MapRow<u8> sarge_rows[] = {
    {0x01, 0x01, sarge_port1_r, {}},
    {0x02, 0x02, sarge_port2_r, {}},
    {0x06, 0x06, {},            tcs_command_w},
};
constexpr MapRow<u8> maxrpm_rows[] = {
    {0x01, 0x01, maxrpm_port1_r, {}},
    {0x02, 0x02, maxrpm_port2_r, {}},
    {0x05, 0x05, {},             maxrpm_port5_w},
    {0x06, 0x06, {},             tcs_command_w},
};
constexpr MapRow<u8> rampage_rows[] = {{0x06, 0x06, {}, sg_command_w}};
constexpr MapRow<u8> powerdrv_rows[] = {
    {0x02, 0x02, powerdrv_port2_r, {}},
    {0x05, 0x05, {},               powerdrv_port5_w},
    {0x06, 0x06, {},               sg_command_w},
    {0x07, 0x07, {},               powerdrv_port7_w},
};
constexpr MapRow<u8> stargrds_rows[] = {
    {0x00, 0x00, stargrds_port0_r, {}},
    {0x05, 0x05, {},               stargrds_port5_w},
    {0x06, 0x06, {},               stargrds_port6_w},
};
// Turbo Tag uses these rows too, so its port 4 writes also set lamp states, though its layout does
// not show them.
constexpr MapRow<u8> spyhunt_rows[] = {
    {0x02, 0x02, spyhunt_port2_r, {}},
    {0x04, 0x04, {},              spyhunt_port4_w},
};

// These need static storage, since the machine constructors take them as template arguments by
// reference. This one also serves Timber and Crater Raider.
constexpr auto tapper_io = mcr3_io(no_rows);
constexpr auto dotron_io = mcr3_io(dotron_rows);
constexpr auto demoderb_io = mcr3_io(demoderb_rows);
constexpr auto spyhunt_io = mcr3_io(spyhunt_rows);
constexpr auto demoderm_io = mono_io(demoderm_rows);
constexpr auto sarge_io = mono_io(sarge_rows);
constexpr auto maxrpm_io = mono_io(maxrpm_rows);
constexpr auto rampage_io = mono_io(rampage_rows);
constexpr auto powerdrv_io = mono_io(powerdrv_rows);
constexpr auto stargrds_io = mono_io(stargrds_rows);
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout spyhunt_background_layout{
    .width = 64,
    .height = 32,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 1, 0, 1},
    .x_offset = BitOffsets{0, 0}.repeated(32, 2),
    .y_offset = BitOffsets{0, 0}.repeated(16, 64),
    .element_increment = 1024};

// Repeated offsets double each stored pixel both ways, so 8 x 8 pixels of two bits become 16 x 16.
// A character takes 128 bits, or 16 bytes, and the 0x1000-byte region holds 256, as many as one
// byte of alpha RAM can name.
constexpr GraphicsLayout spyhunt_character_layout{.width = 16,
                                                  .height = 16,
                                                  .total = WHOLE_REGION,
                                                  .planes = 2,
                                                  .plane_offset = {0, 1},
                                                  .x_offset = BitOffsets{0, 0}.repeated(8, 2),
                                                  .y_offset = BitOffsets{0, 0}.repeated(8, 16),
                                                  .element_increment = 128};

// The order matters, as the drawing code uses the entries by number: 0 for background tiles and 2
// for characters. The background uses pens from 16 up and the characters the fixed pens from 64.
constexpr GraphicsDecodeEntry spyhunt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &spyhunt_background_layout, 16, 1},
    {REGION_TYPE_GFX2, 0, &mcr_sprite_layout, 0, 4},
    {REGION_TYPE_GFX3, 0, &spyhunt_character_layout, 64, 1},
};

// The battery keeps the video RAM, where the program keeps its settings too.
template <MappedRam<u8>& Ram>
void nvram_handler_mcr3(OsdFile* file, bool write) {
    // The RAM is a template argument, so each board gets a handler of the same plain signature
    // that saves its own memory.
    nvram_transfer(file, write, Ram.span(), 0x00);
}

void machine_start_mcr3() {
    start_state("mcr3", board, board.input_mux, board.last_dial, board.dial_delta, board.aim_mask,
                board.aim_hold, board.stargrds_toggle, board.maxrpm_gear, board.maxrpm_last_shift,
                board.spyhunt_lamp, board.spyhunt_last_port4);
    machine_start_mcr();
}

// The base on which the other constructors build. They call it first and then replace single
// settings, so a change made before the call would be overwritten.
void construct_main_board(MachineDescription& md, const AddressMap& map, const AddressMap& io) {
    mdesc_add_cpu(md, "main", CPU_Z80, 5'000'000)
        ->memory(map)
        .ports(io)
        .configuration(&mcr_daisy_chain)
        .vblank_irq(mcr_vblank_interrupt, 2);
    md.machine_start_fn = machine_start_mcr3;
    md.machine_reset_fn = machine_init_mcr;
    md.nvram_fn = nvram_handler_mcr3<tile_ram>;
    // At 30 frames a second, the two interrupts a frame set above come 60 times a second.
    mdesc_set_timing(md, 30, 2500);
    mdesc_set_screen(md, 512, 480, {0, 511, 0, 479});
    md.gfx_decode_list = mcr_graphics;
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_mcr3, video_update_mcr3<0>);
}

template <const auto& Io>
void construct_mcr3(MachineDescription& md) {
    construct_main_board(md, mcr3_map, Io);
    mcr_ssio_add(md);
}

// Timber's sound board has RAM where the others have more ROM.
void init_timber() {
    // CPU 1 is the sound CPU, the one added after the main CPU, so this depends on the order in
    // which the constructor adds them.
    install_mem_read_handler(1, 0x3000, 0x3fff, HANDLER_RAM);
    install_mem_write_handler(1, 0x3000, 0x3fff, HANDLER_RAM);
}

void construct_dotron(MachineDescription& md) {
    construct_mcr3<dotron_io>(md);
    mdesc_set_screen(md, 684, 642, {0, 683, 0, 641});
    // 64 colours for the game and the rest for the backdrops, which load from pen 64.
    mdesc_set_palette(md, 64 + 32768);
    mdesc_set_video(md, video_start_dotron, video_update_dotron);
    mcr_snt_add(md);
}

template <const auto& Io>
void construct_mcr3_tcs(MachineDescription& md) {
    construct_main_board(md, mcr3_map, Io);
    mcr_tcs_add(md);
}

// One board carries the sound board: the tiles' colours come inverted.
template <const auto& Io, void (*SoundBoard)(MachineDescription&)>
void construct_mono(MachineDescription& md) {
    construct_main_board(md, mono_map, Io);
    // Only the update function changes; the start function from the main board still fits. The 3
    // inverts both bits of a tile's colour.
    md.video_update_fn = video_update_mcr3<3>;
    SoundBoard(md);
}

// Sets up what the three games on this board share. Layout goes to the video start function, and
// Width is 496 where the lamp column is shown and 480 where it is not.
template <const auto& Map, const auto& Io, SpyhuntLayout Layout, int Width, bool Aspect>
void construct_spyhunt_board(MachineDescription& md) {
    construct_main_board(md, Map, Io);
    mdesc_set_screen(md, Width, 480, {0, Width - 1, 0, 479});
    if (Aspect) md.video_flags |= 0x3e2du << 16;
    // spyhunt_map does not bind tile_ram, the base's choice, so the saved memory has to be changed
    // here.
    md.nvram_fn = nvram_handler_mcr3<background_ram>;
    md.gfx_decode_list = spyhunt_graphics;
    // The 64 colours of palette RAM and the four fixed character pens.
    mdesc_set_palette(md, 68, 0, palette_init_spyhunt);
    mdesc_set_video(md, video_start_spyhunt<Layout>, video_update_spyhunt);
}

void construct_spyhunt(MachineDescription& md) {
    construct_spyhunt_board<spyhunt_map, spyhunt_io,
                            SpyhuntLayout{.scroll_offset = 0xfff0, .lamps_shown = true}, 496, true>(
        md);
    mcr_ssio_add(md);
    mcr_csd_add(md);
}

// Takes the plain ports of tapper_io, so neither the pedal and wheel multiplexer nor the lamps of
// Spy Hunter are connected.
void construct_crater(MachineDescription& md) {
    construct_spyhunt_board<spyhunt_map, tapper_io,
                            SpyhuntLayout{.sprite_color_mask = 3, .scroll_offset = 0xffa0}, 480,
                            false>(md);
    mcr_ssio_add(md);
}

void construct_turbotag(MachineDescription& md) {
    construct_spyhunt_board<turbotag_map, spyhunt_io, SpyhuntLayout{.scroll_offset = 0xffa8}, 480,
                            false>(md);
    // With no SSIO board before it, this sound board's CPU comes second, so turbotag_roms puts its
    // program in CPU2's region where spyhunt_roms uses CPU3's.
    mcr_csd_add(md);
}

// --- ROMs ---------------------------------------------------------------------------------------
//
// Where each chip lies is not known: a region's file holds all that its CPU reads.

constexpr auto mcr3_program = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                   rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x0000, 0xe000));

// The region spans the Z80-sized 64K, while the file fills only Length bytes from Offset. An
// offset of 0x8000 with length 0x8000 fills the upper half.
template <int Region, u32 Offset, u32 Length>
constexpr auto sound_program = join(rom_region(Region, 0x10000),
                                    rom_load(unknown_file_name(Region), Offset, Length));

constexpr auto ssio_program = sound_program<REGION_TYPE_CPU2, 0x0000, 0x4000>;

constexpr auto mcr_graphics_roms =
    join(unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE));

constexpr auto tapper_roms = join(mcr3_program, ssio_program, mcr_graphics_roms);

constexpr auto dotron_roms = join(
    mcr3_program, ssio_program, sound_program<REGION_TYPE_CPU3, 0xd000, 0x3000>, mcr_graphics_roms);

constexpr auto demoderb_roms =
    join(mcr3_program, sound_program<REGION_TYPE_CPU2, 0x8000, 0x8000>, mcr_graphics_roms);

// The tiles' pixel data is inverted on loading, apart from the colour bits that draw_tile inverts;
// the sprites are left as they are.
constexpr auto mono_graphics_roms =
    join(unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE | REGIONFLAG_INVERT),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE));

constexpr auto mono_tcs_roms =
    join(mcr3_program, sound_program<REGION_TYPE_CPU2, 0x8000, 0x8000>, mono_graphics_roms);

constexpr auto mono_sg_roms =
    join(mcr3_program, rom_region(REGION_TYPE_CPU2, 0x40000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x40000), mono_graphics_roms);

constexpr auto spyhunt_graphics_roms =
    join(unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x1000, REGIONFLAG_DISPOSE));

constexpr auto csd_program = join(rom_region(REGION_TYPE_CPU3, 0x8000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x8000));

constexpr auto spyhunt_roms = join(mcr3_program, ssio_program, csd_program, spyhunt_graphics_roms);
constexpr auto crater_roms = join(mcr3_program, ssio_program, spyhunt_graphics_roms);
constexpr auto turbotag_roms =
    join(mcr3_program, rom_region(REGION_TYPE_CPU2, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x8000), spyhunt_graphics_roms);

// Discs of Tron: the dial on port 6, and the aiming buttons that a fast turn of it presses.
constexpr auto dotron_ports =
    join(mcr_coin_port, mcr_player_port(1),
         port(unknown_switches<0x0f>(), active_low(0x10, IPT_BUTTON3 | ipf_player(1), "Aim Up"),
              active_low(0x20, IPT_BUTTON4 | ipf_player(1), "Aim Down"), unknown_switches<0xc0>()),
         mcr_switch_port, mcr_switch_port, mcr_switch_port, mcr_analog_port(IPT_DIAL, 1));

// Demolition Derby: the wheels of players 1 and 2 on ports 1 and 2, of 3 and 4 on 6 and 7.
constexpr auto demoderb_ports = join(
    mcr_coin_port, mcr_analog_port(IPT_DIAL, 1), mcr_analog_port(IPT_DIAL, 2), mcr_switch_port,
    mcr_switch_port, mcr_switch_port, mcr_analog_port(IPT_DIAL, 3), mcr_analog_port(IPT_DIAL, 4));

// Sarge: each player's two treads on port 1 or 2, and on port 6 a stick for each that stands for
// them.
constexpr auto sarge_tread_port(int player) {
    // These bit positions are the ones that sarge_treads clears, so the two have to agree.
    return port(left_joystick(player, {.up = 0x01, .down = 0x02}),
                right_joystick(player, {.up = 0x04, .down = 0x08}), buttons(player, {0x10, 0x20}),
                unknown_switches<0xc0>());
}

// The sticks on port 6 are active high because their nibbles index sarge_treads: at rest they give
// entry 0, which presses nothing.
constexpr auto sarge_ports = join(
    mcr_coin_port, sarge_tread_port(1), sarge_tread_port(2), mcr_switch_port, mcr_switch_port,
    mcr_switch_port,
    port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}, Active::high),
         joystick_8way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}, Active::high)));

// Max RPM: the starts the other way round, the pedals and wheels on ports 6 to 9 (player 2's
// first), and the gear shifters' buttons on port 10. Ports 1 and 2 are the handlers' own.
constexpr auto maxrpm_ports = join(
    amend_port(mcr_coin_port, 0, active_low(0x04, IPT_START2), active_low(0x08, IPT_START1)),
    port(), port(), mcr_switch_port, mcr_switch_port, mcr_switch_port,
    mcr_analog_port(IPT_PEDAL, 2), mcr_analog_port(IPT_PEDAL, 1), mcr_analog_port(IPT_PADDLE, 2),
    mcr_analog_port(IPT_PADDLE, 1),
    port(active_low(0x01, IPT_BUTTON2 | ipf_player(1), "Shift Up"),
         active_low(0x02, IPT_BUTTON3 | ipf_player(1), "Shift Down"),
         active_low(0x04, IPT_BUTTON2 | ipf_player(2), "Shift Up"),
         active_low(0x08, IPT_BUTTON3 | ipf_player(2), "Shift Down"), unknown_switches<0xf0>()));

// Star Guards: each player's second stick on port 6, read in place of port 0.
constexpr auto stargrds_ports =
    join(mcr_generic_ports,
         port(right_joystick(1, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
              right_joystick(2, {.up = 0x40, .down = 0x80, .left = 0x10, .right = 0x20})));

// Spy Hunter and Turbo Tag: the pedal on port 6 and the wheel on port 7, read through port 2.
constexpr auto spyhunt_ports =
    join(mcr_coin_port, mcr_player_port(1), port(), mcr_switch_port, mcr_switch_port,
         mcr_switch_port, mcr_analog_port(IPT_PEDAL, 1), mcr_analog_port(IPT_PADDLE, 1));

// --- Games --------------------------------------------------------------------------------------

constexpr auto bally_midway = "Bally Midway";

// This record and the next three stand outside the table because clone_of needs a parent to copy
// from.
constexpr GameRecord tapper{"tapper",
                            "",
                            "1983",
                            "Tapper (Budweiser)",
                            bally_midway,
                            construct_mcr3<tapper_io>,
                            mcr_generic_ports,
                            tapper_roms,
                            ORIENT_ROT0};
constexpr GameRecord dotron{"dotron",     "",
                            "1983",       "Discs of Tron (Upright)",
                            bally_midway, construct_dotron,
                            dotron_ports, dotron_roms,
                            ORIENT_FLIP_X};
constexpr GameRecord demoderb{"demoderb",     "",
                              "1984",         "Demolition Derby",
                              bally_midway,   construct_mcr3_tcs<demoderb_io>,
                              demoderb_ports, demoderb_roms,
                              ORIENT_ROT0};
constexpr GameRecord rampage{"rampage",
                             "",
                             "1986",
                             "Rampage (revision 3)",
                             bally_midway,
                             construct_mono<rampage_io, mcr_sg_add>,
                             mcr_generic_ports,
                             mono_sg_roms,
                             ORIENT_ROT0};

// clang-format off
constexpr GameRecord games[] = {
    tapper,
    clone_of(tapper, "tappera", "Tapper (alternate)"),
    clone_of(tapper, "sutapper", "Tapper (Suntory)"),
    clone_of(tapper, "rbtapper", "Tapper (Root Beer)", {.year = "1984"}),
    {"timber", "", "1984", "Timber", bally_midway,
     construct_mcr3<tapper_io>, mcr_generic_ports, tapper_roms, ORIENT_ROT0, init_timber},
    dotron,
    clone_of(dotron, "dotrone", "Discs of Tron (Environmental)"),
    demoderb,
    clone_of(demoderb, "demoderm", "Demolition Derby (2-Player Mono Board Version)",
             {.construct_fn = construct_mono<demoderm_io, mcr_tcs_add>, .rom_list = mono_tcs_roms}),
    {"sarge", "", "1985", "Sarge", bally_midway,
     construct_mono<sarge_io, mcr_tcs_add>, sarge_ports, mono_tcs_roms, ORIENT_ROT0},
    {"maxrpm", "", "1986", "Max RPM", bally_midway,
     construct_mono<maxrpm_io, mcr_tcs_add>, maxrpm_ports, mono_tcs_roms, ORIENT_ROT0},
    rampage,
    clone_of(rampage, "rampage2", "Rampage (revision 2)"),
    {"powerdrv", "", "1986", "Power Drive", bally_midway,
     construct_mono<powerdrv_io, mcr_sg_add>, mcr_generic_ports, mono_sg_roms, ORIENT_ROT0},
    {"stargrds", "", "1987", "Star Guards", bally_midway,
     construct_mono<stargrds_io, mcr_sg_add>, stargrds_ports, mono_sg_roms, ORIENT_ROT0},
    {"spyhunt", "", "1983", "Spy Hunter", bally_midway,
     construct_spyhunt, spyhunt_ports, spyhunt_roms, ORIENT_ROT90},
    {"crater", "", "1984", "Crater Raider", bally_midway,
     construct_crater, mcr_generic_ports, crater_roms, ORIENT_FLIP_X},
    {"turbotag", "", "1985", "Turbo Tag (prototype)", bally_midway,
     construct_turbotag, spyhunt_ports, turbotag_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files reach
// this table, while all that it refers to stays in the unnamed namespace.
extern const GameTable mcr3_games{games};

}  // namespace vesk
