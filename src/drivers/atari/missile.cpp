// Atari's Missile Command: a 6502 whose program addresses its 256 x 231 bitmap in two ways. An
// ordinary store to 0x0640-0x3fff writes four pixels at once, two colour bits each; a store by
// STA (zp,X) or a load by LDA (zp,X) goes through the board's single-pixel path to one pixel of
// the whole 64 KB pixel space, with a third colour bit for the bottom lines. Eight colour latches
// and one POKEY, whose paddle inputs read a bank of switches.
#include "audio/psg/pokey.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The processor's clock; the POKEY is given its own in missile_pokey.
constexpr int main_clock = 1'000'000;
constexpr int screen_height = 231;
// Pixel space has 256 rows of 256, and the first 25 are off the screen. That leaves 256 - 25 =
// 231, which must equal screen_height.
constexpr u32 first_line = 25;       // pixel address 0x1900 is the top line
constexpr u32 third_bit_line = 199;  // from here down a pixel has three colour bits
constexpr u32 third_bit_pixels = 0xf800;

// missile_w and missile_r compare the current instruction with these two, the 6502's STA (zp,X)
// and LDA (zp,X).
constexpr u8 opcode_sta_indexed_indirect = 0x81;
constexpr u8 opcode_lda_indexed_indirect = 0xa1;

// pixels has one byte for each pixel, with the row in the high byte of the address and the column
// in the low one. The colour is in bits 7-5, bit 5 being the third bit. These bytes are the master
// copy, from which the bitmap can be drawn again at any time.
struct {
    u8 pixels[0x10000];
    u8 control = 0;  // bit 0 of the last write to 0x4800: the trackballs, not the buttons
    bool flipped = false;
} board;

u8* cpu_memory() { return region_base(REGION_TYPE_CPU1); }

// The board watches the opcode that made the access, to pick the single-pixel path.
u8 current_opcode() { return cpu_memory()[activecpu_get_reg(REG_PREVIOUSPC) & 0xffff]; }

void plot(u32 address) {
    const u32 row = address >> 8;
    // The single-pixel path reaches all of pixel space, but only 0x1900 on is on the screen.
    if (row < first_line) return;
    const u32 line = row - first_line;
    u32 index = board.pixels[address] >> 5;
    if (line < third_bit_line) index &= ~1u;
    // A flipped screen mirrors the lines and leaves the columns as they are. As the flip is built
    // into the bitmap, changing it calls for plotting every pixel again.
    const int y = board.flipped ? screen_height - 1 - int(line) : int(line);
    generic_bitmap->put_pixel(int(address & 0xff), y, Machine->pens[index]);
}

void missile_video_w(u32 address, u8 data) {
    address &= 0xffff;
    if (address < third_bit_pixels) {
        board.pixels[address] = data;
    } else {
        board.pixels[address] = (board.pixels[address] & 0x20) | data;
        const u32 offset = address - third_bit_pixels;
        // The third bits are also kept packed in RAM from 0x401 on, eight pixels to a byte at
        // every other address. Pixel 0xf80b has offset 11, which gives byte 0x403 and bit 3.
        // missile_video_3rd_bit_w goes the other way, so the two sums have to agree.
        u8& third_bits = cpu_memory()[0x401 + ((offset >> 2) & 0xfffe)];
        const u8 mask = u8(1u << (offset & 7));
        third_bits = bit(data, 5) ? third_bits | mask : third_bits & ~mask;
    }
    plot(address);
}

// The processor's stores from 0x5000 up, where reads find ROM, are single pixels whatever
// instruction made them.
void missile_video2_w(u32 offset, u8 data) { missile_video_w(0x5000 + offset, data); }

void missile_video_3rd_bit_w(u32 offset, u8 data) {
    // The byte has to be stored by hand, since this handler stands in place of the plain RAM write
    // while reads of the area still go to RAM.
    cpu_memory()[0x400 + offset] = data;
    // The byte at 0x403 has offset 3, so its eight pixels start at 0xf7fc + 12 = 0xf808, with bit
    // 0 leftmost.
    const u32 first = third_bit_pixels - 4 + 4 * offset;
    for (u32 j = 0; j < 8; ++j) {
        u8& pixel = board.pixels[(first + j) & 0xffff];
        pixel = bit(data, j) ? pixel | 0x20 : pixel & 0xc0;
        plot((first + j) & 0xffff);
    }
}

void missile_control_w(u8 data) {
    const bool flipped = !bit(data, 6);
    // The comparison must come before the new value is stored. A change makes video_update_missile
    // plot the whole screen again, as the bitmap still has its lines in the old order.
    if (flipped != board.flipped) vh_set_attribute();
    board.flipped = flipped;
    coin_counter_update(0, bit(data, 5));
    coin_counter_update(1, bit(data, 4));
    coin_counter_update(2, bit(data, 3));
    board_led_set(0, !bit(data, 1));
    board_led_set(1, !bit(data, 2));
    board.control = data & 1;
}

void missile_w(u32 address, u8 data) {
    // The instruction is tested before the address, so STA (zp,X) reaches a pixel even at an
    // address that otherwise belongs to a register, such as 0x4800.
    if (current_opcode() == opcode_sta_indexed_indirect) {
        missile_video_w(address, data);
    } else if (address < 0x4000) {
        // A byte holds its four pixels' two bits in its two nibbles: pixel j takes bits 7 - j
        // and 3 - j, the leftmost the top bit of each.
        for (u32 j = 0; j < 4; ++j) {
            const u8 bits_of_pixel = u8(data << j);
            // With data 0x88, pixel 0 gets 0x80 | 0x40 = 0xc0 and the other three get 0. Address
            // 0x0640 covers pixels 0x1900 to 0x1903, the start of the top line.
            u8 pixel = (bits_of_pixel & 0x80) | u8((bits_of_pixel & 0x08) << 3);
            // From address 0x3e00 up a store of four pixels sets the third bit in all of them,
            // since the byte has no room for it.
            if (4 * address >= third_bit_pixels) pixel |= 0x20;
            board.pixels[4 * address + j] = pixel;
            plot(4 * address + j);
        }
    } else if (address == 0x4c00) {
        watchdog_kick_w(0, data);
    } else if (address == 0x4800) {
        missile_control_w(data);
    } else if (address == 0x4d00) {
        // the interrupt's acknowledge
    } else if (address >= 0x4000 && address <= 0x400f) {
        POKEY_register_w(0, address & 0x0f, data);
    } else if (address >= 0x4b00 && address <= 0x4b07) {
        // Bits 3, 2 and 1 switch red, green and blue off: 0x00 is white, 0x0e black and 0x06 pure
        // red.
        palette_set_color(address - 0x4b00, bit(data, 3) ? 0 : 255, bit(data, 2) ? 0 : 255,
                          bit(data, 1) ? 0 : 255);
    } else {
        error_log_printf("possible unmapped write, offset: %04x, data: %02x\n", unsigned(address),
                         unsigned(data));
    }
}

u8 missile_IN0_r(u32) {
    // Bit 0 of the control latch decides what 0x4800 answers: the buttons, start and coin
    // switches, or a trackball with Y in the high four bits and X in the low four. A flipped
    // screen selects the second player's trackball.
    if (board.control == 0) return u8(input_port_read(0));
    if (board.flipped) return u8((input_port_read(7) << 4) | (input_port_read(6) & 0x0f));
    return u8((input_port_read(5) << 4) | (input_port_read(4) & 0x0f));
}

u8 missile_r(u32 address) {
    // This too comes before the address is looked at, so LDA (zp,X) at 0x5000 or above returns a
    // pixel and not ROM. Just the three colour bits are returned.
    if (current_opcode() == opcode_lda_indexed_indirect) return board.pixels[address] & 0xe0;
    if (address >= 0x5000) return cpu_memory()[address];
    if (address == 0x4800) return missile_IN0_r(0);
    if (address == 0x4900) return u8(input_port_read(1));
    if (address == 0x4a00) return u8(input_port_read(2));
    if (address >= 0x4000 && address <= 0x400f) return POKEY_register_r(0, address & 0x0f);
    error_log_printf("possible unmapped read, offset: %04x\n", unsigned(address));
    return 0;
}

// Handlers see the offset within their row; the board decodes the whole address.
template <u32 Base>
void missile_at_w(u32 offset, u8 data) {
    // Base must be the first address of the map row that uses it: offset 0 in the row at 0x0640
    // has to arrive as 0x0640.
    missile_w(Base + offset, data);
}

template <u32 Base>
u8 missile_at_r(u32 offset) {
    return missile_r((Base + offset) & 0xffff);
}

// clang-format off
constexpr MapRow<u8> missile_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,            HANDLER_RAM},
    {0x0400, 0x05ff, HANDLER_RAM,            missile_video_3rd_bit_w},
    {0x0600, 0x063f, HANDLER_RAM,            HANDLER_RAM},
    {0x0640, 0x18ff, HANDLER_RAM,            missile_at_w<0x0640>},
    {0x1900, 0x4fff, missile_at_r<0x1900>,   missile_at_w<0x1900>},
    {0xfffa, 0xffff, HANDLER_ROM,            {}},
    {0x5000, 0xffff, missile_at_r<0x5000>,   missile_video2_w},
};
// clang-format on

void machine_init_missile() { board.control = 0; }

// The saved state has the pixels but not the bitmap, so after loading the whole screen is plotted
// again.
void missile_postload() { vh_set_attribute(); }

bool video_start_missile() {
    start_state("missile", board, board.pixels, board.control, board.flipped);
    ss_register_postload_func(missile_postload);
    return plain_bitmap_video_start();
}

void video_update_missile(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) {
        // plot keeps the bitmap up to date with each store, so this loop is needed only after a
        // flip or a loaded state. The counter has to be wider than 16 bits, or it would never pass
        // 0xffff.
        for (u32 address = 0x1900; address <= 0xffff; ++address) plot(address);
    }
    plain_bitmap_video_update(bitmap, clip);
}

// The switches for cities, bonuses and cabinet, port 3, are read through the pot inputs.
constexpr POKEYInterface missile_pokey{
    .num = 1, .baseclock = 1'250'000, .mixing_level = {100}, .allpot_r = {in_port_3_r}};

void construct_missile(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6502, main_clock)->memory(missile_map).vblank_irq(gen_irq0_hold, 4);
    md.machine_reset_fn = machine_init_missile;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, screen_height, {0, 255, 0, screen_height - 1});
    // The palette has no initialiser; the program fills the eight latches itself at 0x4b00-0x4b07.
    mdesc_set_palette(md, 8, 0, nullptr);
    mdesc_set_video(md, video_start_missile, video_update_missile);
    mdesc_add_sound(md, "", missile_pokey);
}

// clang-format off
constexpr auto missile_coin_switches = join(
    dip(0x03, "Coinage", {{0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                          {0x03, "1 Coin/2 Credits"}, {0x02, "Free Play"}}),
    dip(0x0c, "Right Coin", {{0x00, "*1", is_default}, {0x04, "*4"}, {0x08, "*5"},
                             {0x0c, "*6"}}),
    dip(0x10, "Center Coin", {{0x00, "*1", is_default}, {0x10, "*2"}}));

// The games share all ports but the top three bits of port 2, so game_switches must cover 0xe0 and
// nothing below it. The order is fixed by the handlers: ports 4 and 5 are the first player's
// trackball, 6 and 7 the second's.
constexpr auto missile_ports_with(const auto& game_switches) {
    return join(
        port(buttons(2, {0x04, 0x02, 0x01}), active_low(0x08, IPT_START2),
             active_low(0x10, IPT_START1), active_low(0x20, IPT_COIN1),
             active_low(0x40, IPT_COIN2), active_low(0x80, IPT_COIN3)),
        port(buttons(1, {0x04, 0x02, 0x01}), active_low(0x18, IPT_UNKNOWN),
             active_low(0x20, IPT_TILT), service_mode(0x40), active_high(0x80, IPT_VBLANK)),
        port(missile_coin_switches, game_switches),
        port(dip(0x03, "Cities", {{0x02, "4"}, {0x01, "5"}, {0x03, "6"}, {0x00, "7", is_default}}),
             dip(0x04, "Bonus Credit for 4 Coins", {{0x00, "No", is_default}, {0x04, "Yes"}}),
             dip(0x08, "Trackball Size", {{0x00, "Large", is_default}, {0x08, "Mini"}}),
             dip(0x70, "Bonus City", {{0x10, "8000"}, {0x70, "10000", is_default}, {0x60, "12000"},
                                      {0x50, "14000"}, {0x40, "15000"}, {0x30, "18000"},
                                      {0x20, "20000"}, {0x00, "None"}}),
             cabinet(0x80, 0x00)),
        port(analog(0x0f, IPT_TRACK_X | ipf_player(1), {.sensitivity = 20, .key_delta = 10})),
        port(analog(0x0f, IPT_TRACK_Y | ipf_player(1) | IPF_REVERSE,
                    {.sensitivity = 20, .key_delta = 10})),
        port(analog(0x0f, IPT_TRACK_X | ipf_player(2) | IPF_REVERSE,
                    {.sensitivity = 20, .key_delta = 10})),
        port(analog(0x0f, IPT_TRACK_Y | ipf_player(2) | IPF_REVERSE,
                    {.sensitivity = 20, .key_delta = 10})));
}

constexpr auto missile_ports = missile_ports_with(join(
    dip(0x60, "Language", {{0x00, "English", is_default}, {0x20, "French"}, {0x40, "German"},
                           {0x60, "Spanish"}}),
    unknown_switches<0x80>()));

constexpr auto suprmatk_ports = missile_ports_with(join(
    unknown_switches<0x20>(),
    dip(0xc0, "Game", {{0x00, "Missile Command"}, {0x40, "Easy Super Missile Attack", is_default},
                       {0x80, "Reg. Super Missile Attack"},
                       {0xc0, "Hard Super Missile Attack"}})));
// clang-format on

constexpr u32 rom_size = 0x800;

// Six ROMs of 0x800 bytes fill 0x5000-0x7fff, and the last is loaded again at 0xf800 to supply the
// 6502's vectors. The array type makes a list of any other length fail to compile.
constexpr auto missile_set(const char* const (&program)[6]) {
    return join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x5000, rom_size, program),
                rom_reload(0xf800, rom_size));
}

constexpr auto missile_roms =
    missile_set({"035820.02", "035821.02", "035822.02", "035823.02", "035824.02", "035825.02"});
constexpr auto missile2_roms = missile_set(
    {"35820-01.h1", "35821-01.jk1", "35822-01.kl1", "35823-01.mn1", "35824-01.np1", "35825-01.r1"});
constexpr auto suprmatk_roms = missile_set(
    {"035820.sma", "035821.sma", "035822.sma", "035823.sma", "035824.sma", "035825.sma"});

constexpr GameRecord missile{
    "missile",     "",           "1980",     "Missile Command (set 1)", "Atari", construct_missile,
    missile_ports, missile_roms, ORIENT_ROT0};

// The clones take over whatever they don't name: the second set changes its ROMs, and Super
// Missile Attack its DIP switches as well.
constexpr GameRecord games[] = {
    missile,
    clone_of(missile, "missile2", "Missile Command (set 2)", {.rom_list = missile2_roms}),
    clone_of(missile, "suprmatk", "Super Missile Attack",
             {.year = "1981",
              .manufacturer = "Atari + Gencomp",
              .input_port_list = suprmatk_ports,
              .rom_list = suprmatk_roms}),
};

}  // namespace

extern const GameTable missile_games{games};

}  // namespace vesk
