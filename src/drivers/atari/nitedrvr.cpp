// Night Driver: a 6502 board draws the road as sixteen white markers, whose places and sizes the
// program writes to a small register file, over four lines of characters; the car's bonnet is a
// fixed white block. The wheel is read as rotation pulses, and the gear shifter and track buttons
// are decoded by the input handlers. The board's sound is not emulated.
#include "drivers/atari/discrete_boards.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The values serve as indexes into track_names, so the order here and the order of its rows must
// agree. They count from 0, while gear_from_buttons counts from 1.
enum Track { NOVICE, EXPERT, PRO };

// What the handlers keep between reads. The gear runs from 1 and the track from 0, so the two are
// turned into indexes differently.
struct {
    int gear = 1;
    int track = NOVICE;
    SteeringWheel wheel;
    u8 steering = 0;
    ThreeStepCounter ac_line;
} board;

MappedRam<u8> zero_page;  // seen again at 0x0100
MappedRam<u8> markers;    // 0-15 left edges, 16-31 top edges, 32-47 width and 16 - height

// The wheel and the counter are listed by their inner fields. A field added to board must be added
// to this list as well, or it is left out of the state registered here.
void nitedrvr_start_machine() {
    start_state("nitedrvr", board, board.gear, board.track, board.wheel.last, board.wheel.owed,
                board.steering, board.ac_line.count);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr u8 gear_codes[] = {0xe0, 0xd0, 0xb0, 0x70};

// The gear is brought up to date at every offset, before the switch, so the program need not read
// offset 2 for a shift to count. The four gear buttons sit in bits 4 to 7 of port 2, and the shift
// brings first gear down to bit 0.
u8 nitedrvr_in0_r(u32 offset) {
    board.gear = gear_from_buttons(input_port_read(2) >> 4, board.gear);
    switch (offset & 3) {
    case 0: return u8(input_port_read(0));
    case 1: return u8(input_port_read(1));
    // The code has one of its upper four bits low, the one for the gear in use: third gear gives
    // index 2 and so 0xb0, with bit 6 low.
    case 2: return wrapped(gear_codes, u32(board.gear - 1));
    default: {
        // Bit 7 says that the wheel has moved and bit 6 which way: a positive step gives 0xc0, a
        // negative one 0x80, no step 0. Port 3 has its switch on bit 5, clear of both.
        const int pulse = board.wheel.step(input_port_read(5));
        board.steering = pulse > 0 ? 0xc0 : pulse < 0 ? 0x80 : 0;
        return u8(input_port_read(3) | board.steering);
    }
    }
}

// The line counter moves on at a read of any offset, not just offset 6, so its pace follows how
// often the program polls this whole range.
u8 nitedrvr_in1_r(u32 offset) {
    const bool ac_line = board.ac_line.step();
    const u32 buttons = input_port_read(4);
    // The track buttons are bits 4 to 6 of port 4, and the gear decoder is borrowed for them,
    // hence the 1 added before and taken off after. Expert is 0x20, which arrives as 2, stands for
    // gear 2 and leaves track 1.
    board.track = gear_from_buttons(buttons >> 4 & 7, board.track + 1) - 1;
    switch (offset & 7) {
    case 0:
    case 1:
    case 2:
    case 3: return bit_in_7(buttons, offset & 7);
    // Expert and Novice have a line apiece. Pro has none: the program knows it by both offsets 4
    // and 5 reading 0.
    case 4: return board.track == EXPERT ? 0x80 : 0;
    case 5: return board.track == NOVICE ? 0x80 : 0;
    case 6: return ac_line ? 0x80 : 0;
    default: return 0;
    }
}

u8 nitedrvr_steering_reset_r(u32) {
    board.steering = 0;
    return 0;
}

void nitedrvr_steering_reset_w(u32, u8) { board.steering = 0; }

void nitedrvr_out1_w(u32, u8 data) { board_led_set(0, bit(data, 4)); }

// The mask folds the whole range onto 64 registers: a write to 0x0450 lands in markers[16], the
// top edge of marker 0.
void nitedrvr_hvc_w(u32 offset, u8 data) { markers[offset & 0x3f] = data; }

// --- Video --------------------------------------------------------------------------------------

void nitedrvr_init_palette(std::span<u8>, std::span<u16> table, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, 0xff, 0xff, 0xff);
    palette_set_color(2, 0x55, 0x55, 0x55);
    palette_set_color(3, 0x80, 0x80, 0x80);
    // Two pairs for one-bit characters: white on black, then black on white. The drawing code here
    // uses colour 0, the first pair.
    constexpr u16 colors[] = {0, 1, 1, 0};
    std::ranges::copy(colors, table.begin());
}

// A size byte of 0x2c gives a marker 2 wide and 16 - 12 = 4 high. Width 0 draws nothing, while the
// height is never less than 1. The edges are bytes, so they cannot be negative, but edge plus size
// can pass 255, and the two limits keep the pixels inside the 256 x 256 bitmap.
void draw_markers(Bitmap* bitmap) {
    const u32 white = Machine->pens[1];
    for (u32 i = 0; i < 16; ++i) {
        const int left = markers[i];
        const int top = markers[16 + i];
        const int width = markers[32 + i] >> 4;
        const int height = 16 - (markers[32 + i] & 0x0f);
        for (int y = top; y < std::min(top + height, 256); ++y) {
            for (int x = left; x < std::min(left + width, 256); ++x) bitmap->put_pixel(x, y, white);
        }
    }
}

void draw_text(Bitmap* bitmap, std::span<const u32> codes, int x) {
    for (const u32 code : codes) {
        drawgfx(bitmap, Machine->gfx[0], code, 0, false, false, x, 248, &Machine->visible_area,
                DRAW_OPAQUE);
        x += 8;
    }
}

// Letters are coded by their place in the alphabet, A being 1. PRO is filled up in front to six
// codes so that it ends at the right edge like the others: 208 + 6 * 8 = 256.
constexpr u32 track_names[3][6] = {
    {0x0e, 0x0f, 0x16, 0x09, 0x03, 0x05},  // NOVICE
    {0x05, 0x18, 0x10, 0x05, 0x12, 0x14},  // EXPERT
    {0, 0, 0, 0x10, 0x12, 0x0f},           // PRO
};

// The character rows lie 16 lines apart.
void nitedrvr_video_update(Bitmap* bitmap, const Rectangle*) {
    // Character 69 is column 5 of row 2 and goes to x 40, y 32. The mask keeps the code within the
    // 64 characters of the layout.
    redraw_dirty_characters([](u32 offset) {
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset] & 0x3f, 0, false, false,
                int(offset % 32) * 8, int(offset / 32) * 16, nullptr, DRAW_OPAQUE);
    });
    // The markers, the bonnet and the text go on the output bitmap and not on the kept character
    // bitmap, so this copy wipes last frame's. The bonnet comes after the markers and hides those
    // behind it.
    copy_generic_bitmap(bitmap, &Machine->visible_area);
    draw_markers(bitmap);
    bitmap->put_box(0x40, 0xe8, 0x80, 0x18, Machine->pens[1]);  // the bonnet
    const u32 gear[] = {7, 5, 1, 0x12, 0, u32(0x30 + board.gear)};
    draw_text(bitmap, gear, 0);
    draw_text(bitmap, wrapped(track_names, u32(board.track)), 208);
}

// Page 1 is page 0 again.
constexpr auto& nitedrvr_ram_r = shared_ram_r<zero_page>;
constexpr auto& nitedrvr_ram_w = shared_ram_w<zero_page>;

// --- Maps and the machine -----------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> videoram_writes[] = {
    {0x0200, 0x027f, {}, {generic_videoram_w, &videoram, &videoram_size}},
};

// The program writes the characters from 0x0200 but reads them back from 0x8000. Mirroring repeats
// the 0x80 bytes up to 0x03ff for writes and up to 0x83ff for reads, just short of the steering
// reset at 0x8400.
constexpr MapRow<u8> videoram_reads[] = {
    {0x8000, 0x807f, generic_videoram_r, {}},
};

constexpr MapRow<u8> nitedrvr_main[] = {
    {0x0000, 0x00ff, HANDLER_RAM,                  {HANDLER_RAM, &zero_page}},
    {0x0100, 0x01ff, nitedrvr_ram_r,               nitedrvr_ram_w},
    {0x0400, 0x05ff, {},                           {nitedrvr_hvc_w, &markers}},
    {0x0600, 0x07ff, nitedrvr_in0_r,               {}},
    {0x0800, 0x09ff, nitedrvr_in1_r,               {}},
    {0x0a00, 0x0bff, {},                           HANDLER_NOP},
    {0x0c00, 0x0dff, {},                           nitedrvr_out1_w},
    {0x8400, 0x87ff, nitedrvr_steering_reset_r,    nitedrvr_steering_reset_w},
    {0x9000, 0x9fff, HANDLER_ROM,                  HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_ROM,                  {}},
};
// clang-format on

constexpr auto nitedrvr_map =
    join_maps(nitedrvr_main, mirrored<4>(videoram_writes, 0x80), mirrored<8>(videoram_reads, 0x80));

constexpr GraphicsLayout character_layout = one_bit_layout(8, 8, 64);

constexpr GraphicsDecodeEntry nitedrvr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 2},
};

void construct_nitedrvr(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'000'000)->memory(nitedrvr_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = nitedrvr_start_machine;

    mdesc_set_timing(md, 57, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    md.gfx_decode_list = nitedrvr_graphics;
    mdesc_set_palette(md, 4, 4, nitedrvr_init_palette);
    mdesc_set_video(md, video_start_generic, nitedrvr_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto nitedrvr_ports = join(
    port(dip(0x30, "Cost", {{0x00, "2 plays/coin"}, {0x10, "1 play/coin", is_default},
                            {0x20, "1 play/coin"}, {0x30, "1 play/2 coins"}}),
         dip(0xc0, "Seconds", {{0x00, "50"}, {0x40, "75"}, {0x80, "100", is_default},
                               {0xc0, "125"}})),
    port(dip(0x10, "Track Set", {{0x00, "Normal", is_default}, {0x10, "Reverse"}}),
         dip(0x20, "Bonus Time Allowed", {{0x00, "None"}, {0x20, "Score=350", is_default}}),
         active_high(0x40, IPT_VBLANK), self_test_switch(0x80)),
    port(active_high(0x10, IPT_BUTTON5, "1st gear"), active_high(0x20, IPT_BUTTON6, "2nd gear"),
         active_high(0x40, IPT_BUTTON7, "3rd gear"), active_high(0x80, IPT_BUTTON8, "4th gear")),
    port(active_high(0x10, IPT_UNKNOWN),
         dip(0x20, "Difficult Bonus", {{0x00, "Normal", is_default}, {0x20, "Difficult"}}),
         active_high(0xc0, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_BUTTON1, "Gas"), active_high(0x10, IPT_BUTTON2, "Novice Track"),
         active_high(0x20, IPT_BUTTON3, "Expert Track"), active_high(0x40, IPT_BUTTON4, "Pro Track"),
         active_high(0x80, IPT_UNKNOWN)),
    port(analog(0xff, IPT_DIAL, {.sensitivity = 100, .key_delta = 10})));

// The second program ROM is placed again at 0xf800 so that its last bytes reach the top of memory,
// where the 6502 fetches its vectors.
constexpr auto nitedrvr_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("6569-01.d2", 0x9000, 0x0800),
    rom_load("6570-01.f2", 0x9800, 0x0800), rom_reload(0xf800, 0x0800),
    rom_image(REGION_TYPE_GFX1, "6568-01.p2", 0x0200, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "6559-01.h7", 0x0100));

constexpr GameRecord games[] = {
    {"nitedrvr", "", "1976", "Night Driver", "Atari", construct_nitedrvr, nitedrvr_ports,
     nitedrvr_roms, ORIENT_ROT0 | GAMEFLAG_NO_SOUND},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file unless declared extern, and the game
// list must be visible outside.
extern const GameTable nitedrvr_games{games};

}  // namespace vesk
