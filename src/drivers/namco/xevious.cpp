// Xevious: the Namco three-Z80 board with a scrolling background of two-bit tiles, a one-bit
// foreground over it, and sprites from three banks between them. The custom I/O chip counts coins
// in three slots and starts the samples of the explosions, and a reader of three ROMs turns the
// program's coordinates into the planet's map.
#include "drivers/namco/galaga_board.h"

namespace vesk {
namespace {

// --- The custom I/O chip ------------------------------------------------------------------------

constexpr CreditRules xevious_credits{
    .free_play = 2, .coin_bits = {0x10, 0x20, 0x40}, .start1 = 0x04, .start2 = 0x08};

enum Scroll { BACK_X, FRONT_X, BACK_Y, FRONT_Y };

// The main and sub CPUs both reach the map reader and the video latch, and there is one copy of
// this state for the two. Coordinates written by one replace any the other has written and not yet
// used.
struct {
    CustomIoChip chip;
    u8 map_x = 0;  // the planet map's coordinates
    u8 map_y = 0;
    int scroll[4]{};
} board;

// The joystick's nibble (up, right, down, left, active low) as the chip reports it.
constexpr u8 xevious_directions[16] = {5, 5, 5, 5, 7, 6, 7, 6, 3, 3, 4, 4, 1, 2, 0, 8};

// In the chip's credit mode the stick's nibble goes through the table, whose directions run
// clockwise from 0 for up to 7 for up and left, with 8 for a centred stick. Right alone pulls bit
// 1 low, so a port of 0xfd has index 0x0d and comes back as 0xf2. The upper four bits pass
// unchanged, and in switch mode the whole byte does.
u8 player(GalagaPort number) {
    const u8 in = u8(input_port_read(number));
    if (board.chip.switch_mode) return in;
    return u8((in & 0xf0) | xevious_directions[in & 0x0f]);
}

void xevious_customio_w(u32, u8 data) {
    if (data != CUSTOMIO_IDLE && data != 0x71) log_customio_command(0, data);
    customio_command(board.chip, data);
}

u8 xevious_customio_r(u32) { return board.chip.command; }

u8 xevious_customio_data_r(u32 offset) {
    CustomIoChip& chip = board.chip;
    if (chip.command != 0x71 && error_log_enabled()) {
        error_log_printf("%04x: custom IO read offset %02x\n", activecpu_get_reg(REG_PREVIOUSPC),
                         offset);
    }
    switch (chip.command) {
    case 0x74:
        if (offset != 3) return 0;
        return chip.data[0] == 0x80 || chip.data[0] == 0x10 ? 0x05 : 0x95;
    case 0x71:
    case 0xb1:
        if (offset == 0) {
            return chip.switch_mode ? u8(input_port_read(COINS))
                                    : customio_credits(chip, xevious_credits);
        }
        if (offset == 1) return player(PLAYER1);
        if (offset == 2) return player(PLAYER2);
        return 0xff;
    default: return 0xff;
    }
}

// The commands of the explosions, and the sample of each.
constexpr u8 explosions[4][7] = {
    {0x40, 0x40, 0x40, 0x01, 0xff, 0x00, 0x20},
    {0x30, 0x40, 0x00, 0x02, 0xdf, 0x00, 0x10},
    {0x30, 0x10, 0x00, 0x80, 0xff, 0x00, 0x10},
    {0x30, 0x80, 0x80, 0x01, 0xff, 0x00, 0x10},
};

// All seven bytes must match a row before anything sounds, and the row's number is also the
// sample's. Bytes that match no row only go to the log, where the offset is fixed at 6 because the
// caller comes here on that write alone.
void start_explosion(const CustomIoChip& chip) {
    for (int sample = 0; sample < 4; ++sample) {
        if (std::equal(std::begin(explosions[sample]), std::end(explosions[sample]), chip.data)) {
            sample_start(0, sample, false);
            return;
        }
    }
    if (!error_log_enabled()) return;
    error_log_printf("%04x: custom IO offset %02x\n", activecpu_get_reg(REG_PREVIOUSPC), 6u);
    for (int i = 0; i < 7; ++i) error_log_printf("data[%d]=%02x\n", i, chip.data[i]);
}

// Parameters arrive one byte at a time and take effect when a certain offset is written: 0 for the
// mode, 7 for the coinage, 6 for an explosion. The byte is stored before the tests because
// start_explosion compares all seven, the one just written among them.
void xevious_customio_data_w(u32 offset, u8 data) {
    CustomIoChip& chip = board.chip;
    customio_data(chip, offset) = data;
    log_customio_write(0, offset, data);
    if (chip.command == 0xa1 && offset == 0) {
        chip.switch_mode = data == 5;
        if (!chip.switch_mode) chip.credits = 0;
    }
    if (chip.command == 0xa1 && offset == 7) {
        // The pairs are not in the order of the slots: bytes 1 and 2 belong to slot 2, bytes 3 and
        // 4 to slot 0, and bytes 5 and 6 to slot 1. The byte at offset 7 serves here only as the
        // signal that the others are in place.
        customio_set_coinage(chip, 2, chip.data[1], chip.data[2]);
        customio_set_coinage(chip, 0, chip.data[3], chip.data[4]);
        customio_set_coinage(chip, 1, chip.data[5], chip.data[6]);
    }
    if (chip.command == 0x68 && offset == 6) start_explosion(chip);
}

// --- The planet map -----------------------------------------------------------------------------

// Three ROMs: 2A gives four bits of a tile's number, 2B eight more, and 2C the tile's corners.
constexpr u32 rom_2a = 0x0000;
constexpr u32 rom_2b = 0x1000;
constexpr u32 rom_2c = 0x3000;

void xevious_bs_w(u32 offset, u8 data) { (bit(offset, 0) ? board.map_y : board.map_x) = data; }

// Bits 1 to 7 of x choose the map's column and bits 1 to 6 of y its row, so the map repeats every
// 128 steps of y. Bit 0 of each picks a corner of the tile found there, and the address's lowest
// bit picks which of the corner's two bytes is returned.
u8 xevious_bb_r(u32 offset) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    const u32 x = board.map_x, y = board.map_y;
    const u32 col = (x & 0xfe) >> 1;
    // With x = 5 and y = 3, col is 2 and a2b is 2 << 6 | 2 = 0x82. The byte in 2A is then at 0x41,
    // and its low nibble is used because each byte there serves two columns, the even one in the
    // low half.
    const u32 a2b = (y & 0x7e) << 6 | col;
    const u8 a = wrapped(map, rom_2a + (a2b >> 1));
    const u32 dat = u32(bit(col, 0) ? a >> 4 : a & 0x0f) << 8 | wrapped(map, rom_2b + a2b);
    u32 a2c = (dat & 0x1ff) << 2;
    if (bit(offset, 0)) a2c += 0x800;
    // Bits 10 and 9 of dat mirror the tile, so they also exchange its corners: with bit 10 set, an
    // even x takes the corner with bit 0 set and an odd x the one without.
    if ((x & 1) != bit(dat, 10)) a2c |= 1;
    if ((y & 1) != bit(dat, 9)) a2c |= 2;
    const u8 c = wrapped(map, rom_2c + a2c);
    if (bit(offset, 0)) return c;
    // Bits 6 and 7 change places and are then inverted by the tile's own mirroring, since two
    // flips cancel. A c of 0x80 becomes 0x40, and with bit 10 of dat set as well it becomes 0.
    const u32 swapped = (c & 0x3f) | bit(c, 7) << 6 | bit(c, 6) << 7;
    return u8(swapped ^ bit(dat, 10) << 6 ^ bit(dat, 9) << 7);
}

// --- Video --------------------------------------------------------------------------------------

MappedRam<u8> shared;  // 0x7800 to 0xcfff
Tilemap* background;
Tilemap* foreground;

constexpr u32 shared_start = 0x7800;
// These four blocks of 0x800 bytes stand end to end up to the end of the shared RAM, which lets
// xevious_sharedram_w turn an address in any of them into a tile with one remainder.
constexpr u32 front_colors_at = 0xb000 - shared_start;
constexpr u32 back_colors_at = 0xb800 - shared_start;
constexpr u32 front_codes_at = 0xc000 - shared_start;
constexpr u32 back_codes_at = 0xc800 - shared_start;
constexpr u32 tile_ram_size = 0x800;
constexpr u32 sprite_codes_at = 0xa780 - shared_start;   // code, colour and disable
constexpr u32 sprite_places_at = 0x8780 - shared_start;  // y, x
constexpr u32 sprite_flags_at = 0x9780 - shared_start;   // size, flips and bank, then x bit 8
constexpr u32 sprite_bytes = 0x80;
// One past the 128 PROM colours, it doubles as the sprites' transparency: drawgfx leaves out
// pixels whose colour table entry is this one. A sprite byte of 0x85 gives colour 5, while 0x05
// lacks bit 7 and becomes a hole.
constexpr u32 black = 128;

// The colour table has three parts, which must agree with the starts in xevious_graphics: 512
// entries for the background, 512 for the sprites and 128 for the foreground. Each byte of the
// first two is put together from the low nibbles of two PROMs 0x200 apart.
void palette_init_xevious(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 128; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[0x100 + i], prom[0x200 + i]));
    }
    palette_set_color(black, 0, 0, 0);
    const auto byte_at = [&](u32 low, u32 i) {
        return u8((prom[low + i] & 0x0f) | (prom[low + 0x200 + i] & 0x0f) << 4);
    };
    // The colours go no further than the 128 of the PROMs.
    for (u32 i = 0; i < 512; ++i) colortable[i] = byte_at(0x300, i) & 0x7f;
    for (u32 i = 0; i < 512; ++i) {
        const u8 c = byte_at(0x700, i);
        colortable[512 + i] = bit(c, 7) ? c & 0x7f : black;
    }
    for (u32 code = 0; code < 64; ++code) {
        colortable[1024 + 2 * code] = black;
        colortable[1024 + 2 * code + 1] = u16(code);
    }
}

void get_fg_tile_info_xevious(u32 index) {
    const u8 attr = shared[front_colors_at + index];
    tile_info_set(0, shared[front_codes_at + index], (attr & 3) << 4 | (attr & 0x3c) >> 2,
                  tile_flips(bit(attr, 6), bit(attr, 7)));
}

void get_bg_tile_info_xevious(u32 index) {
    const u8 attr = shared[back_colors_at + index];
    const u8 code = shared[back_codes_at + index];
    // Bit 0 of the attribute and bit 7 of the code are each used twice, in the tile's number and
    // in its colour. Attribute 0x05 with code 0x80 gives tile 0x180 in colour 1 | 0x10 | 0x20 =
    // 49.
    tile_info_set(1, code + 256 * bit(attr, 0),
                  (attr & 0x3c) >> 2 | (code & 0x80) >> 3 | (attr & 3) << 5,
                  tile_flips(bit(attr, 6), bit(attr, 7)));
}

bool video_start_xevious() {
    background =
        tilemap_new(get_bg_tile_info_xevious, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    foreground =
        tilemap_new(get_fg_tile_info_xevious, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!background || !foreground) return false;
    tilemap_set_clear_pen(foreground, 0);
    tilemap_set_xscroll_offset(foreground, 0, -160);
    tilemap_set_yscroll_offset(foreground, 0, 8);
    return true;
}

// Every CPU writes the shared RAM here, so that the layers see what any of them draws.
void xevious_sharedram_w(u32 offset, u8 data) {
    u8& cell = shared[offset];
    if (cell == data) return;
    cell = data;
    if (offset < front_colors_at) return;
    // Address 0xc805 is offset 0x5005, which is 0x1805 past the first block and leaves 5. It lies
    // in the last block, so tile 5 of the background is redrawn. A tile's colour and its code
    // leave the same remainder.
    const u32 tile = (offset - front_colors_at) % tile_ram_size;
    const bool front =
        offset < back_colors_at || (offset >= front_codes_at && offset < back_codes_at);
    tilemap_dirty_tile(front ? foreground : background, tile);
}

// A scroll's ninth bit comes from the address and not from the data: 0x20 written to 0xd001 sets
// the background's x to 0x120. Address bits 4 to 6 pick the register, and bits 1 to 3 make no
// difference.
void xevious_vh_latch_w(u32 offset, u8 data) {
    const int value = data + 256 * bit(offset, 0);
    switch ((offset & 0xf0) >> 4) {
    case 0: board.scroll[BACK_X] = value; break;
    case 1: board.scroll[FRONT_X] = value; break;
    case 2: board.scroll[BACK_Y] = value; break;
    case 3: board.scroll[FRONT_Y] = value; break;
    case 7: screen_flip_set(bit(value, 0)); break;
    default: error_log_printf("CRTC WRITE REG: %x  Data: %03x\n", (offset & 0xf0) >> 4, value);
    }
}

void xevious_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    for (u32 offset = 0; offset < sprite_bytes; offset += 2) {
        const u8 number = shared[sprite_codes_at + offset];
        const u8 color = shared[sprite_codes_at + offset + 1];
        // Besides hiding the sprite, this test keeps the colour passed to drawgfx at 63 or less,
        // within the 64 codes the sprite banks have.
        if (bit(color, 6)) continue;
        const u8 attr = shared[sprite_flags_at + offset];
        const bool third_bank = bit(attr, 7);
        // Entries 2 to 4 of xevious_graphics are the three banks. Bit 7 of the flags selects the
        // third, which has 64 sprites; otherwise bit 7 of the number chooses between the first
        // two, with 128 each.
        const GraphicsElement* gfx = Machine->gfx[third_bank ? 4 : 2 + (number >> 7)];
        u32 code = third_bank ? number & 0x3f : number & 0x7f;
        const bool flipx = bit(attr, 2) != flip, flipy = bit(attr, 3) != flip;
        const int sx = shared[sprite_places_at + offset + 1] +
                       256 * bit(shared[sprite_flags_at + offset + 1], 0) - 40;
        const int sy = 223 - shared[sprite_places_at + offset];
        // Unflipped, x0 is the left column and y0 the lower row. A flip exchanges the positions,
        // because the parts of a large sprite must trade places as well as being mirrored one by
        // one.
        const int x0 = flipx ? sx + 16 : sx, x1 = flipx ? sx : sx + 16;
        const int y0 = flipy ? sy - 16 : sy, y1 = flipy ? sy : sy - 16;
        const auto part = [&](u32 c, int x, int y) {
            drawgfx(bitmap, gfx, c, color & 0x7f, flipx, flipy, x, y, clip, DRAW_COLOR, black);
        };
        switch (attr & 3) {
        case 0: part(code, sx, sy); break;
        case 1:
            part(code & 0x7e, x0, y0);
            part((code & 0x7e) + 1, x1, y0);
            break;
        case 3:
            // The number is aligned to a multiple of four, the right half is drawn, and the left
            // half follows by falling through. Unflipped, 0x17 gives 0x15 above 0x17 on the right
            // and 0x14 above 0x16 on the left.
            code &= 0x7c;
            part(code + 3, x1, y0);
            part(code + 1, x1, y1);
            [[fallthrough]];
        default:
            code &= 0x7d;
            part(code + 2, x0, y0);
            part(code, x0, y1);
        }
    }
}

void video_update_xevious(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = screen_flipped_x != 0;
    const auto scroll = [](Scroll which) { return board.scroll[which] & 0x1ff; };  // nine bits
    tilemap_set_row_xscroll(background, 0, scroll(BACK_X) + (flip ? -312 : 20));
    tilemap_set_row_xscroll(foreground, 0, scroll(FRONT_X) + 32);
    tilemap_set_col_yscroll(background, 0, scroll(BACK_Y) + 16);
    tilemap_set_col_yscroll(foreground, 0, scroll(FRONT_Y) + 18);
    // The opaque background covers the whole clip area, so nothing has to be cleared first. The
    // foreground goes last because it must lie over the sprites.
    tilemap_render(bitmap, clip, background);
    xevious_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, foreground);
}

// --- The board ----------------------------------------------------------------------------------

void machine_start_xevious() {
    galaga_class_start();
    start_state("xevious", board, board.map_x, board.map_y, board.scroll);
    customio_start(board.chip, "xevious_customio", 0);
}

void machine_init_xevious() {
    customio_reset(board.chip);
    galaga_class_reset();
}

constexpr auto& shared_r = shared_ram_r<shared>;

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,             HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r,            {}},
    {0x6820, 0x6820, {},                      galaga_interrupt_enable_1_w},
    {0x6821, 0x6821, {},                      galaga_interrupt_enable_2_w},
    {0x6822, 0x6822, {},                      galaga_interrupt_enable_3_w},
    {0x6823, 0x6823, {},                      galaga_class_halt_w<HaltRule::bit0>},
    {0x6830, 0x683f, {},                      HANDLER_NOP},
    {0x7000, 0x700f, xevious_customio_data_r, xevious_customio_data_w},
    {0x7100, 0x7100, xevious_customio_r,      xevious_customio_w},
    {0x7800, 0xcfff, HANDLER_RAM,             {xevious_sharedram_w, &shared}},
    {0xd000, 0xd07f, {},                      xevious_vh_latch_w},
    {0xf000, 0xffff, xevious_bb_r,            xevious_bs_w},
};

constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,  HANDLER_ROM},
    {0x6800, 0x6807, galaga_dsw_r, {}},
    {0x6830, 0x683f, {},           HANDLER_NOP},
    {0x7800, 0xcfff, shared_r,     xevious_sharedram_w},
    {0xd000, 0xd07f, {},           xevious_vh_latch_w},
    {0xf000, 0xffff, xevious_bb_r, xevious_bs_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x6800, 0x681f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0x6822, 0x6822, {},          galaga_interrupt_enable_3_w},
    {0x7800, 0xcfff, shared_r,    xevious_sharedram_w},
};
// clang-format on

// Eight pixels to a byte; the background has its second plane in the second half of its region.
constexpr GraphicsLayout foreground_layout = planar_layout(8, 1);
constexpr GraphicsLayout background_layout = planar_layout(8, 2);

// The three banks keep their third plane in different places of the region.
constexpr GraphicsLayout sprite_bank(u32 total, std::array<u32, MAX_GFX_PLANES> planes) {
    // Plane offsets count bits from the start of the bank, so 0x10000 is 0x2000 bytes on. Bank 1
    // therefore takes one plane from the ROM where bank 2 begins, and the two use different
    // nibbles of that ROM.
    GraphicsLayout layout = galaga_sprite_layout;
    layout.total = total;
    layout.planes = 3;
    layout.plane_offset = planes;
    return layout;
}

constexpr GraphicsLayout sprite_bank_1 = sprite_bank(128, {0x10004, 0, 4});
constexpr GraphicsLayout sprite_bank_2 = sprite_bank(128, {0, 0x10000, 0x10004});
// The plane at bit 0x8000 begins at byte 0x7000 of the region, past the last ROM loaded there. The
// region has to be 0x8000 bytes long to hold it.
constexpr GraphicsLayout sprite_bank_3 = sprite_bank(64, {0x8000, 0, 4});

constexpr GraphicsDecodeEntry xevious_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &foreground_layout, 1024, 64},
    {REGION_TYPE_GFX2, 0x0000, &background_layout, 0, 128},
    {REGION_TYPE_GFX3, 0x0000, &sprite_bank_1, 512, 64},
    {REGION_TYPE_GFX3, 0x2000, &sprite_bank_2, 512, 64},
    {REGION_TYPE_GFX3, 0x6000, &sprite_bank_3, 512, 64},
};

// The first name, with its asterisk, does not count as a sample. Number 0 is explo1.wav, in step
// with the rows of explosions.
constexpr const char* xevious_sample_names[] = {"*xevious", "explo1.wav", "explo2.wav",
                                                "explo3.wav", "explo4.wav"};
constexpr SamplesInterface xevious_samples{1, 80, xevious_sample_names};

constexpr int XEVIOUS_CLOCK = 3'072'000;

// The Galaga set-up has to come first, because the rest looks up the sound CPU it made and
// replaces that CPU's vertical blank interrupt with a timed one.
void construct_xevious(MachineDescription& md) {
    construct_galaga_class(md, XEVIOUS_CLOCK, main_map, sub_map, sound_map);
    mdesc_find_cpu(md, "sound")->vblank_irq(nullptr, 0).timed_irq(galaga_interrupt_3, 125);
    md.machine_start_fn = machine_start_xevious;
    md.machine_reset_fn = machine_init_xevious;

    md.gfx_decode_list = xevious_graphics;
    mdesc_set_palette(md, 129, 1152, palette_init_xevious);
    mdesc_set_video(md, video_start_xevious, video_update_xevious);
    mdesc_add_sound(md, "samples", xevious_samples);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto xevious_player(int player) {
    return port(joystick_8way(player, namco_stick), namco_fire(player));
}

// The bomb buttons share the first bank with switches whose work is not known.
constexpr auto xevious_ports = join(
    port(active_low(0x01, IPT_BUTTON2 | ipf_player(1)), unknown_switches<0x0e>(),
         active_low(0x10, IPT_BUTTON2 | ipf_player(2)), unknown_switches<0xe0>()),
    port(unknown_switches<0xff>()),
    xevious_player(1), xevious_player(2),
    port(active_low(0x03, IPT_UNUSED),
         active_low(0x04, IPT_START1 | ipf_impulse(1)), active_low(0x08, IPT_START2 | ipf_impulse(1)),
         active_low(0x10, IPT_COIN1 | ipf_impulse(1)), active_low(0x20, IPT_COIN2 | ipf_impulse(1)),
         active_low(0x40, IPT_SERVICE1 | ipf_impulse(1)), service_mode(0x80)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto xevious_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"", "", "", ""}),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x0000, 0x1000, {"", ""}),
    rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("", 0x0000, 0x1000),
    rom_image(REGION_TYPE_GFX1, "", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "", 0x2000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x8000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x2000, {"", "", ""}),
    rom_load("", 0x6000, 0x1000),
    rom_region(REGION_TYPE_GFX4, 0x4000),
    rom_load("", rom_2a, 0x1000),
    rom_load("", rom_2b, 0x2000),
    rom_load("", rom_2c, 0x1000),
    rom_region(REGION_TYPE_PROMS, 0xb00),
    rom_series(0x000, 0x100, {"", "", ""}),
    rom_series(0x300, 0x200, {"", "", "", ""}),
    rom_image(REGION_TYPE_SOUND1, "", 0x200)));

constexpr GameRecord xevious{"xevious", "", "1982", "Xevious (Namco)", "Namco",
    construct_xevious, xevious_ports, xevious_roms, ORIENT_ROT90};

constexpr auto atari = "Namco (Atari license)";

constexpr GameRecord games[] = {
    xevious,
    clone_of(xevious, "xeviousa", "Xevious (Atari set 1)", {.manufacturer = atari}),
    clone_of(xevious, "xeviousb", "Xevious (Atari set 2)", {.manufacturer = atari}),
    clone_of(xevious, "xevios", "Xevios", {.year = "1983", .manufacturer = "bootleg"}),
    clone_of(xevious, "sxevious", "Super Xevious", {.year = "1984"}),
};
// clang-format on

}  // namespace

extern const GameTable xevious_games{games};

}  // namespace vesk
