// Mappy and its family (Dig Dug II, Motos, The Tower of Druaga): the Namco 6809 board with a
// playfield of 60 rows that scrolls up and down between fixed columns at each side, 64 sprites,
// and characters that stand in front of them.
#include <utility>

#include "drivers/namco/mappy_board.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// What the four games' boards do differently.
struct MappyWiring {
    // With 0 each cell stays where playfield_cell puts it; 1 affects the left columns and 2 the
    // right ones, in placed_as.
    int layout = 0;        // 1 and 2 swap two pairs of side cells
    int sprite_top = 224;  // the y of a sprite whose y byte is 0
    // Chooses the reset function in construct: machine_init_mappy when true, machine_init_motos
    // when false.
    bool reset_clears_irqs = true;
};

// These objects serve as template arguments by reference, which needs static storage. Mappy and
// Dig Dug II have equal values but are separate objects, so each gets its own video functions.
constexpr MappyWiring mappy_wiring{};
constexpr MappyWiring digdug2_wiring{};
constexpr MappyWiring motos_wiring{.layout = 1, .sprite_top = 225, .reset_clears_irqs = false};
constexpr MappyWiring todruaga_wiring{.layout = 2};

// Writes must go through mappy_videoram_w, which marks the changed cells; a byte stored directly
// would not show until its cell was redrawn for another reason.
MappedRam<u8> ram;  // 0x0000 to 0x27ff: codes, colours, then sprites among RAM
// Writes land here as in plain RAM, the mode byte among them. Whether a read returns these bytes
// or live inputs is up to the chip reader.
MappedRam<u8> io1;
MappedRam<u8> io2;

struct {
    u8 scroll = 0;
} video;

// --- The custom I/O chips -----------------------------------------------------------------------

u8 mode_1() { return io1[MAPPY_IO_MODE]; }
u8 mode_2() { return io2[MAPPY_IO_MODE]; }

// Returns at once when the log is off, since the chip readers call it on every read.
void log_read(int chip, u8 mode, u32 offset, bool with_pc) {
    if (!error_log_enabled()) return;
    const char* text =
        chip == 1 ? "I/O read 1: mode %d offset %d\n" : "I/O read 2: mode %d, offset %d\n";
    // This text has no line break, so the address opens the same line as the message that follows.
    if (with_pc) error_log_printf("%04x: ", activecpu_get_reg(REG_PREVIOUSPC));
    error_log_printf(text, mode, offset);
}

// Both digits of the credits, at offsets 2 and 3.
u8 credit_digit(const MappyCoinage& coinage, u32 setting, u32 offset) {
    // With 25 credits, offset 2 reads 2 and offset 3 reads 5. The remainder by 16 keeps the tens
    // within a nibble, so 160 credits would show a tens digit of 0.
    const u32 credits = mappy_shown_credits(coinage, setting);
    return u8(offset == 2 ? credits / 10 % 16 : credits % 10);
}

// Mappy's and Dig Dug II's first chip: coins and starts in port 4, the sticks in ports 3 and 5.
template <const MappyCoinage& Coinage, bool KeepStartBits>
u8 first_chip(u32 offset, u32 setting) {
    // The map gives the chip sixteen bytes, so offsets 8 to 15 reach the default and read back
    // what the program stored.
    switch (offset) {
    case 0: return mappy_coin(low_nibble(4));
    case 1: return mappy_start(high_nibble(4), Coinage.coins(setting), KeepStartBits);
    case 2:
    case 3: return credit_digit(Coinage, setting, offset);
    case 4: return low_nibble(3);
    case 5: return high_nibble(3);
    case 6: return low_nibble(5);
    case 7: return high_nibble(5);
    default: return io1[offset];
    }
}

// Indexed by the offset itself. Entry 0 only holds the place, since both callers ask for offsets 1
// to 7.
constexpr u8 mode_5_answers[8] = {0, 8, 4, 6, 14, 13, 9, 13};

// Eight entries a side, because the setting is three bits of port 1. The other coinages have four,
// for a setting of two bits; a wider mask would need longer lists.
constexpr MappyCoinage mappy_coinage{{1, 1, 1, 1, 2, 2, 3, 3}, {1, 2, 3, 6, 1, 3, 1, 2}};

// Modes 1 and 3 give live inputs and mode 5 fixed answers. Other modes, and mode 5 at offset 0 or
// above 7, read the RAM.
u8 mappy_customio_r_1(u32 offset) {
    log_read(1, mode_1(), offset, false);
    const u8 mode = mode_1();
    if (mode == 1 || mode == 3)
        return first_chip<mappy_coinage, false>(offset, input_port_read(1) & 7);
    if (mode == 5 && offset >= 1 && offset <= 7) return mode_5_answers[offset];
    return io1[offset];
}

// Mode 4 hands out the switch ports a nibble at a time. If port 0 holds 0xa3, offset 2 reads 3 and
// offset 4 reads 0x0a.
u8 mappy_customio_r_2(u32 offset) {
    log_read(2, mode_2(), offset, false);
    const u8 mode = mode_2();
    if (mode == 5 && offset >= 1 && offset <= 7) return mode_5_answers[offset];
    if (mode != 4) return io2[offset];
    switch (offset) {
    case 0: return low_nibble(1);
    case 1: return high_nibble(1);
    case 2: return low_nibble(0);
    case 4: return high_nibble(0);
    case 6: return low_nibble(2);
    case 3:
    case 5:
    case 7: return 0;
    default: return io2[offset];
    }
}

// Dig Dug II's and Druaga's second chip.
u8 switches_chip(u32 offset) {
    // The nibbles of port 1 are at 6 and 5 here, where Mappy's chip has them at 0 and 1, so the
    // two tables cannot be merged.
    if (mode_2() != 4) return io2[offset];
    switch (offset) {
    case 0:
    case 1:
    case 3: return 0;
    case 2: return low_nibble(0);
    case 4: return high_nibble(0);
    case 5: return high_nibble(1);
    case 6: return low_nibble(1);
    case 7: return low_nibble(2);
    default: return io2[offset];
    }
}

constexpr MappyCoinage digdug2_coinage{{1, 2, 1, 3}, {1, 1, 1, 2}};

// Until the program writes to 0x5009 the chip is plain RAM whatever its mode. A reset or a write
// to 0x5008 brings that state back.
u8 digdug2_customio_r_1(u32 offset) {
    if (!mappy_latches.io_enabled) return io1[offset];
    const u8 mode = mode_1();
    if (mode != 1 && mode != 3) return io1[offset];
    // The setting is the top two bits of port 0, so 0x80 selects entry 2 of the coinage.
    return first_chip<digdug2_coinage, true>(offset, (input_port_read(0) >> 6) & 3);
}

u8 digdug2_customio_r_2(u32 offset) {
    return mappy_latches.io_enabled ? switches_chip(offset) : io2[offset];
}

// This reader keeps no count of credits: coins and starts reach the program as nibbles of port 3,
// at offsets 0 and 3. Start 1 is 0x40 in the port and so reads as 4.
u8 motos_customio_r_1(u32 offset) {
    log_read(1, mode_1(), offset, false);
    const u8 mode = mode_1();
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode != 1) return io1[offset];
    switch (offset) {
    case 0: return mappy_coin(low_nibble(3));
    case 1: return low_nibble(2);
    case 2:
    case 4:
    case 5:
    case 6:
    case 7: return low_nibble(4);
    case 3: return high_nibble(3);
    case 9: return 0;
    default: return io1[offset];
    }
}

u8 motos_customio_r_2(u32 offset) {
    log_read(2, mode_2(), offset, false);
    const u8 mode = mode_2();
    if (mode == 8 && offset <= 1) return offset == 0 ? 6 : 9;
    if (mode != 9) return io2[offset];
    switch (offset) {
    case 0:
    case 1:
    case 3:
    case 5:
    case 7: return 0;
    case 2: return low_nibble(0);
    case 4: return high_nibble(0);
    // Both players' buttons and the upper half of switch port 1 fall on the same four bits. A
    // button held by either player, 0x20 in its port, reads as 2.
    case 6: return high_nibble(1) | high_nibble(2) | high_nibble(4);
    default: return io2[offset];
    }
}

constexpr MappyCoinage todruaga_coinage{{1, 2, 1, 3}, {1, 1, 2, 2}};

// The read is logged before the enable latch is tested, so the log also shows reads that only
// return RAM.
u8 todruaga_customio_r_1(u32 offset) {
    log_read(1, mode_1(), offset, true);
    const u8 mode = mode_1();
    if (!mappy_latches.io_enabled || (mode != 1 && mode != 3)) return io1[offset];
    const u32 setting = (input_port_read(0) >> 6) & 3;
    switch (offset) {
    case 0: return mappy_coin(low_nibble(5));
    case 1: {
        // Start 1 has a second button, in port 3's top bit.
        const u8 either = u8(high_nibble(5) | bit(input_port_read(3), 7));
        // The bit from port 3 is 0 or 1 and lands on start 1's place. Start 2 is 0x20 in port 5,
        // so it arrives as 2.
        return mappy_start(either, todruaga_coinage.coins(setting), true);
    }
    case 2:
    case 3: return credit_digit(todruaga_coinage, setting, offset);
    case 4: return low_nibble(3);
    case 5: return high_nibble(3);
    case 6: return low_nibble(6);
    case 7: return high_nibble(6);
    default: return io1[offset];
    }
}

u8 todruaga_customio_r_2(u32 offset) {
    log_read(2, mode_2(), offset, true);
    return mappy_latches.io_enabled ? switches_chip(offset) : io2[offset];
}

// The write itself is the signal: the data is ignored, and a 0 enables the chips as well.
void mappy_io_enable_w(u32, u8) { mappy_latches.io_enabled = true; }

// The second CPU gets a reset pulse, and the chip readers that test the latch, Dig Dug II's and
// Druaga's, return RAM until the next write to 0x5009.
void mappy_reset_2_w(u32, u8) {
    mappy_latches.io_enabled = false;
    cpu_drive_reset_line(1, LINE_PULSE);
}

// --- Video --------------------------------------------------------------------------------------

constexpr u32 colors_at = 0x0800;
// 60 rows of 32 scrolling cells make 0x780, and two pairs of side columns with 32 cells each add
// 0x80.
constexpr u32 cells = 0x800;
constexpr u32 right_columns = 0x780;
constexpr u32 left_columns = 0x7c0;

Bitmap* playfield;  // 288 x 480, which keeps the cells drawn until they change
// One flag covers both the code and the colour of a cell.
std::array<bool, cells> dirty{};
// Copied from the wiring when the video starts, so that placed_as can read it without being a
// template itself.
int layout = 0;

void palette_init_mappy(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    mappy_prom_palette(prom);
    // The exclusive or with 3 reverses each group of four: entry 0 takes the byte at 0x23 and
    // entry 3 the one at 0x20. Setting 0x10 moves characters to the upper 16 colours.
    for (u32 i = 0; i < 256; ++i) colortable[i] = u16((prom[0x20 + (i ^ 3)] & 0x0f) | 0x10);
    // The table's length decides how much PROM is read. For Druaga's 1280 entries the last byte is
    // at 0x51f, the end of its 0x520-byte region.
    for (u32 i = 256; i < colortable.size(); ++i) colortable[i] = prom[0x20 + i] & 0x0f;
}

template <const MappyWiring& W>
bool mappy_video_start() {
    start_state("mappy_video", video, video.scroll);
    layout = W.layout;
    // The new bitmap holds nothing yet, so the first frame must draw each cell.
    dirty.fill(true);
    playfield = tracked_bitmap_create(288, 480);
    return playfield != nullptr;
}

// The scroll is in the address and the data is ignored. The 0x800 addresses give 256 positions,
// eight to each: offset 0x100 sets 32 and 0x7ff sets 255.
void mappy_scroll_w(u32 offset, u8) { video.scroll = u8(offset >> 3); }
void mappy_flipscreen_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// Offset 0x45 is column 7, row 2 of the scrolling part. In the side strips the cells run
// downwards: 0x7a5 is column 35, row 3. The first two cells of a strip get rows -2 and -1, above
// the picture.
MappyCell playfield_cell(u32 offset) {
    if (offset < right_columns) return {int(offset % 32) + 2, int(offset / 32)};
    if (offset < left_columns)
        return {34 + int((offset - right_columns) / 32), int(offset % 32) - 2};
    return {int((offset - left_columns) / 32), int(offset % 32) - 2};
}

// Motos and Druaga have two pairs of side cells each in the other's place.
u32 placed_as(u32 offset) {
    const u32 group = layout == 1 ? left_columns : layout == 2 ? right_columns : 0;
    if (group == 0 || offset < group || offset >= group + 0x40) return offset;
    // Only cells whose low four bits are 0 or 1 move, each by 16 places: 0x7c0 trades with 0x7d0
    // and 0x7c1 with 0x7d1. Doing it twice gives the first offset back, so no two cells land in
    // one place.
    return (offset & 0x0e) == 0 ? offset ^ 0x10 : offset;
}

// The codes and the colours mark their cell for the next frame.
void mappy_videoram_w(u32 offset, u8 data) {
    u8& byte = ram[offset];
    // An unchanged byte leaves its cell unmarked, which saves redrawing what the program merely
    // rewrites.
    if (byte == data) return;
    byte = data;
    // Codes and colours are 0x800 apart, so the remainder gives their cell: both 0x0012 and 0x0812
    // mark cell 0x012. Bytes from 0x1000 up are only stored.
    if (offset < 2 * cells) dirty[offset % cells] = true;
}

// A flip or a loaded state redraws every cell.
void draw_playfield() {
    const bool flip = screen_flipped_x != 0;
    const bool all = vh_attribute_changed();
    for (u32 offset = 0; offset < cells; ++offset) {
        // The exchange stands first so that it runs even when all cells are to be redrawn. Behind
        // the test of all it would be skipped, and the flags would cause a second drawing on the
        // next frame.
        if (!std::exchange(dirty[offset], false) && !all) continue;
        MappyCell cell = playfield_cell(placed_as(offset));
        if (flip) cell = {35 - cell.x, 59 - cell.y};
        // Bit 6 of the colour byte marks a front character and is not part of the colour, hence
        // the mask.
        drawgfx(playfield, Machine->gfx[0], ram[offset], ram[colors_at + offset] & 0x3f, flip, flip,
                8 * cell.x, 8 * cell.y, nullptr, DRAW_OPAQUE);
    }
}

// Goes through RAM itself and not the kept bitmap, because these characters are drawn again over
// the sprites each frame.
void draw_front_characters(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < cells; ++offset) {
        const u8 color = ram[colors_at + offset];
        if (!bit(color, 6)) continue;
        const MappyCell cell = playfield_cell(offset);
        // A scroll of at most 255 plus the 224 lines in view stays within the 480 of the
        // playfield, so no row wraps round and a plain subtraction is enough.
        int y = offset < right_columns ? 8 * cell.y - video.scroll : 8 * cell.y;
        int x = cell.x;
        if (flip) {
            x = 35 - x;
            // Mirrors the top edge of an 8-line cell in 224 lines: a cell at 40 goes to 176.
            y = 216 - y;
        }
        // Colour 31 is see-through, so the sprite shows there. It is what a PROM nibble of 15
        // becomes with 0x10 set.
        drawgfx(bitmap, Machine->gfx[0], ram[offset], color & 0x3f, flip, flip, 8 * x, y, clip,
                DRAW_COLOR, 31);
    }
}

// Draws from back to front: the kept playfield, the sprites, then the characters that stand before
// them. Moving a step would change what hides what.
template <const MappyWiring& W>
void video_update_mappy(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    draw_playfield();
    int scrolls[36];
    for (int column = 0; column < 36; ++column) {
        const int v = column >= 2 && column <= 33 ? -video.scroll : 0;
        scrolls[column] = flip ? 224 - v : v;
    }
    copybitmap_scroll(bitmap, playfield, {}, scrolls, clip, DRAW_OPAQUE);
    constexpr MappySprites sprites{
        .codes_at = 0x1780, .places_at = 0x1f80, .flags_at = 0x2780, .top = W.sprite_top};
    // Transparency goes by the colour looked up, not by the pen: whichever pens map to colour 15
    // are left out.
    walk_mappy_sprites(ram, sprites, [&](u32 code, u32 color, bool fx, bool fy, int x, int y) {
        drawgfx(bitmap, Machine->gfx[1], code, color, fx, fy, x, y, clip, DRAW_COLOR, 15);
    });
    draw_front_characters(bitmap, clip);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_mappy() { mappy_class_start(); }

// The I/O chips of Dig Dug II and Druaga answer again only once the program enables them.
void machine_init_mappy() {
    mappy_credits.clear();
    mappy_latches.irq_enabled[0] = mappy_latches.irq_enabled[1] = false;
    mappy_latches.io_enabled = false;
}

// The interrupt latches keep their state over this reset. The enable latch for the chips is not
// touched either, and Motos's readers do not consult it.
void machine_init_motos() { mappy_credits.clear(); }

// The CPU reads RAM up to `RamEnd`, but writes reach only the cells and sprites, the shared RAM
// and the RAM above the chips; elsewhere they are lost.
// clang-format off
template <u32 RamEnd, auto ChipReader1, auto ChipReader2>
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x27ff, HANDLER_RAM,   {mappy_videoram_w, &ram}},
    {0x3800, 0x3fff, {},            mappy_scroll_w},
    {0x4040, 0x43ff, HANDLER_RAM,   {HANDLER_RAM, &mappy_shared}},
    {0x4800, 0x480f, ChipReader1,   {HANDLER_RAM, &io1}},
    {0x4810, 0x481f, ChipReader2,   {HANDLER_RAM, &io2}},
    {0x5002, 0x5003, {},            mappy_irq_enable_w<0>},
    {0x5004, 0x5005, {},            mappy_flipscreen_w},
    {0x5008, 0x5008, {},            mappy_reset_2_w},
    {0x5009, 0x5009, {},            mappy_io_enable_w},
    {0x500a, 0x500b, {},            mappy_cpu_enable_w<1>},
    {0x4820, 0x4bff, HANDLER_RAM,   HANDLER_RAM},
    {0x0000, RamEnd, HANDLER_RAM,   {}},
    {0x8000, 0x8000, {},            HANDLER_NOP},
    {RamEnd + 1, 0xffff, HANDLER_ROM, {}},
    {0x8000, 0xffff, {},            HANDLER_ROM},
};

// clang-format on

constexpr GraphicsLayout character_layout = with_total(pacman_character_layout, 256);

// Four planes: two in each half of the region.
template <u32 Count>
constexpr GraphicsLayout sprite_layout = [] {
    GraphicsLayout layout = with_total(galaga_sprite_layout, Count);
    layout.planes = 4;
    // Offsets are in bits, and a sprite takes 512 of them in each half. For 128 sprites the second
    // half begins at bit 65536, byte 0x2000, just where the second sprite image is loaded. Count
    // must therefore agree with the size of the sprite region.
    layout.plane_offset = {0, 4, Count * 512, Count * 512 + 4};
    return layout;
}();

template <u32 Sprites, int SpriteColors>
constexpr GraphicsDecodeEntry mappy_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &sprite_layout<Sprites>, 256, SpriteColors},
};

template <const MappyWiring& W, int Clock, u32 RamEnd, auto Chip1, auto Chip2, u32 Sprites,
          int TableLength>
void construct(MachineDescription& md) {
    construct_mappy_class(md, Clock, main_map<RamEnd, Chip1, Chip2>, mappy_sound_map);
    md.machine_start_fn = machine_start_mappy;
    md.machine_reset_fn = W.reset_clears_irqs ? machine_init_mappy : machine_init_motos;
    // Sprites have sixteen pens a set: 512 entries leave 16 sets after the characters' 256, and
    // Druaga's 1280 leave 64.
    md.gfx_decode_list = mappy_graphics<Sprites, (TableLength - 256) / 16>;
    mdesc_set_palette(md, 32, TableLength, palette_init_mappy);
    mdesc_set_video(md, mappy_video_start<W>, video_update_mappy<W>);
}

// RAM reads end at 0x9fff here and at 0x7fff on the other boards, because Mappy's program begins
// at 0xa000 and theirs at 0x8000.
constexpr auto construct_mappy =
    construct<mappy_wiring, 1'100'000, 0x9fff, mappy_customio_r_1, mappy_customio_r_2, 128, 512>;
constexpr auto construct_digdug2 = construct<digdug2_wiring, 1'600'000, 0x7fff,
                                             digdug2_customio_r_1, digdug2_customio_r_2, 256, 512>;
constexpr auto construct_motos =
    construct<motos_wiring, 1'600'000, 0x7fff, motos_customio_r_1, motos_customio_r_2, 256, 512>;
// The length of 1280 needs 0x400 bytes of sprite lookup PROM, which Druaga's ROM list provides.
constexpr auto construct_todruaga =
    construct<todruaga_wiring, 1'600'000, 0x7fff, todruaga_customio_r_1, todruaga_customio_r_2, 128,
              1280>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// Everything reads high when it is on.
constexpr auto player_buttons(int player) {
    // A press reads as 3 in the upper nibble for the first frame, then as 2 while the button is
    // held.
    return join(active_high(0x10, IPT_BUTTON1 | ipf_player(player) | ipf_impulse(1)),
                active_high(0x20, IPT_BUTTON1 | ipf_player(player)));
}

constexpr auto full_stick(int player) {
    return port(joystick_4way(player, namco_stick, Active::high), player_buttons(player));
}

// Coins sit in the lower nibble and starts in the upper one because the chip readers fetch the
// port by halves. Motos passes higher start bits than the others.
constexpr auto coins_and_starts(u16 start1, u16 start2) {
    return port(active_high(0x01, IPT_COIN1 | ipf_impulse(1)),
                active_high(0x02, IPT_COIN2 | ipf_impulse(1)),
                active_high(start1, IPT_START1 | ipf_impulse(1)),
                active_high(start2, IPT_START2 | ipf_impulse(1)));
}

constexpr auto mappy_player(int player) {
    return port(joystick_4way(player, {.left = 0x08, .right = 0x02}, Active::high),
                player_buttons(player));
}

// The order is fixed by the readers, which fetch ports by number: switches in 0 to 2, player 1 in
// 3, coins and starts in 4, player 2 in 5.
constexpr auto mappy_ports = join(
    port(dip(0x07, "Rank", {{0x00, "A", is_default}, {0x01, "B"}, {0x02, "C"}, {0x03, "D"},
                            {0x04, "E"}, {0x05, "F"}, {0x06, "G"}, {0x07, "H"}}),
         unknown_settings<0x18>("Coin B", 0), on_when_high(0x20, "Demo Sounds", is_default),
         rack_test(0x40, Active::high), on_when_high(0x80, "Freeze")),
    port(unknown_settings<0x07>("Coin A", 0), unknown_settings<0x38>("Bonus Life", 0),
         unknown_settings<0xc0>("Lives", 0)),
    port(cabinet(0x04, 0x00), service_mode(0x08, Active::high)),
    mappy_player(1), coins_and_starts(0x10, 0x20), mappy_player(2));

// Where it is not known which bit a switch is, it is "Unknown".
constexpr auto digdug2_ports = join(
    port(unknown_switches<0x3f>(Active::high), unknown_settings<0xc0>("Coinage", 0)),
    port(unknown_switches<0x0f>(Active::high),
         active_high(0x10, IPT_BUTTON2 | ipf_impulse(1)), active_high(0x20, IPT_BUTTON2),
         unknown_switches<0xc0>(Active::high)),
    port(unknown_switches<0xff>(Active::high)),
    full_stick(1), coins_and_starts(0x10, 0x20), full_stick(2));

// One switch port fewer puts player 1 in port 2, the coins in 3 and player 2 in 4, as Motos's own
// readers expect.
constexpr auto motos_ports = join(
    port(unknown_switches<0xff>(Active::high)), port(unknown_switches<0xff>(Active::high)),
    full_stick(1), coins_and_starts(0x40, 0x80), full_stick(2));

// The extra port for the second button moves the coins to port 5 and player 2 to port 6.
constexpr auto todruaga_ports = join(
    port(unknown_switches<0x0f>(Active::high), unknown_settings<0x30>("Lives", 0),
         unknown_settings<0xc0>("Coin A", 0)),
    port(unknown_switches<0xf3>(Active::high), unknown_settings<0x0c>("Coin B", 0)),
    port(unknown_switches<0xff>(Active::high)),
    port(joystick_4way(1, namco_stick, Active::high), player_buttons(1),
         active_high(0x80, IPT_START1 | ipf_impulse(1))),
    port(active_high(0x10, IPT_BUTTON2 | ipf_impulse(1)), active_high(0x20, IPT_BUTTON2)),
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(1)), active_high(0x02, IPT_COIN2 | ipf_impulse(1)),
         active_high(0x20, IPT_START2 | ipf_impulse(1))),
    full_stick(2));

// --- ROMs ---------------------------------------------------------------------------------------

template <u32 SpriteBytes, u32 LookupBytes>
constexpr auto board_roms = join(
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_load("", 0xe000, 0x2000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, SpriteBytes, REGIONFLAG_DISPOSE),
    rom_series(0x0000, SpriteBytes / 2, {"", ""}),
    rom_region(REGION_TYPE_PROMS, 0x120 + LookupBytes),
    rom_load("", 0x000, 0x020),
    rom_load("", 0x020, 0x100),
    rom_load("", 0x120, LookupBytes),
    rom_image(REGION_TYPE_SOUND1, "", 0x100));

constexpr auto mappy_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0xa000, 0x2000, {"", "", ""}),
    board_roms<0x4000, 0x100>));

// Two images of 0x4000 from 0x8000 fill the space up to 0xffff. LookupBytes has to equal the table
// length less 256: 0x100 for 512 entries, 0x400 for 1280.
template <u32 SpriteBytes, u32 LookupBytes>
constexpr auto later_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x8000, 0x4000, {"", ""}),
    board_roms<SpriteBytes, LookupBytes>));

constexpr GameRecord mappy{"mappy", "", "1983", "Mappy (US)", "Namco",
    construct_mappy, mappy_ports, mappy_roms, ORIENT_ROT90};
constexpr GameRecord digdug2{"digdug2", "", "1985", "Dig Dug II (New Ver.)", "Namco",
    construct_digdug2, digdug2_ports, later_roms<0x8000, 0x100>, ORIENT_ROT90};
constexpr GameRecord todruaga{"todruaga", "", "1984", "Tower of Druaga (New Ver.)", "Namco",
    construct_todruaga, todruaga_ports, later_roms<0x4000, 0x400>, ORIENT_ROT90};

constexpr GameRecord games[] = {
    mappy,
    clone_of(mappy, "mappyj", "Mappy (Japan)"),
    digdug2,
    clone_of(digdug2, "digdug2o", "Dig Dug II (Old Ver.)"),
    {"motos", "", "1985", "Motos", "Namco",
     construct_motos, motos_ports, later_roms<0x8000, 0x100>, ORIENT_ROT90},
    todruaga,
    clone_of(todruaga, "todruago", "Tower of Druaga (Old Ver.)"),
};
// clang-format on

}  // namespace

// Declared extern because a const table would otherwise stay private to this file.
extern const GameTable mappy_games{games};

}  // namespace vesk
