// Taito's Birdie King 2 board: a Z80 with a background of 32 x 32 tiles, three objects set by port
// writes (two one-bit balls and a two-bit crow), and a PROM palette that the background's pixel,
// the balls', the crow's and a bank address together. A port turns a ball's place into the address
// of the tile under it. A second Z80 plays two AY-8910 and a DAC.
#include "audio/mixer.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/common/characters.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Keeps the objects' places, pictures and colours as the main Z80 writes them to ports, and draws
// them each frame over a stored background. That background is redrawn only where video RAM
// changed, or whole when the flip or the palette bank did. To learn what lies under a ball the
// program selects it with one port and reads the cell's address back in three pieces. Sound
// commands pass through a latch and interrupt the second Z80 while it allows that. The number is
// that processor's place in construct_bking2, so it must stay the second one added.
constexpr int sound_cpu = 1;

// Bound to 0x8000-0x83ff by the memory map; bking2_position_r reads one byte of it directly.
MappedRam<u8> main_ram;

struct {
    u8 bking2_ball1_x = 0, bking2_ball1_y = 0;
    u8 bking2_ball2_x = 0, bking2_ball2_y = 0;
    u8 bking2_crow_x = 0, bking2_crow_y = 0;
    u8 bking2_ball1_image = 0, bking2_ball2_image = 0;
    u8 bking2_crow_image = 0;
    bool bking2_controls_select = false;
    bool bking2_crow_flip = false;
    u8 bking2_palette_bank = 0;
    bool flip = false;
    u8 bking2_hit_select = 0;
    bool bking2_sound_nmi_enable = false;
} board;

void bking2_machine_start() {
    // Lists all the fields of board; one added to the struct has to be added here as well.
    start_state("bking2", board, board.bking2_ball1_x, board.bking2_ball1_y, board.bking2_ball2_x,
                board.bking2_ball2_y, board.bking2_crow_x, board.bking2_crow_y,
                board.bking2_ball1_image, board.bking2_ball2_image, board.bking2_crow_image,
                board.bking2_controls_select, board.bking2_crow_flip, board.bking2_palette_bank,
                board.flip, board.bking2_hit_select, board.bking2_sound_nmi_enable);
}

// --- The board ----------------------------------------------------------------------------------

// Each place is stored as the written byte's negative.
template <u8 decltype(board)::*Place>
void position_w(u32, u8 data) {
    // The cast wraps the result to eight bits: a written 0x30 is stored as 0xd0, and 0 stays 0.
    board.*Place = u8(0 - data);
}

// Each port gets its own instance of position_w, told apart only by the member it stores to.
inline constexpr auto& bking2_ball1_x_w = position_w<&decltype(board)::bking2_ball1_x>;
inline constexpr auto& bking2_ball1_y_w = position_w<&decltype(board)::bking2_ball1_y>;
inline constexpr auto& bking2_ball2_x_w = position_w<&decltype(board)::bking2_ball2_x>;
inline constexpr auto& bking2_ball2_y_w = position_w<&decltype(board)::bking2_ball2_y>;
inline constexpr auto& bking2_crow_x_w = position_w<&decltype(board)::bking2_crow_x>;
inline constexpr auto& bking2_crow_y_w = position_w<&decltype(board)::bking2_crow_y>;

void bking2_control_w(u32, u8 data) {
    // The coins are locked while bit 0 is clear. A write of 0x52 locks them, selects the second
    // trackball, leaves the screen unflipped and shows crow picture 5.
    coin_lockout_set_all(!bit(data, 0));
    vh_set_attribute(&board.flip, bit(data, 2));
    board.bking2_controls_select = bit(data, 1);
    board.bking2_crow_image = data >> 4;
}

void bking2_ball_image_w(u32, u8 data) {
    // Three bits for each ball, enough for the eight pictures in a ball's set: 0x1d gives ball 1
    // picture 5 and ball 2 picture 3.
    board.bking2_ball1_image = data & 7;
    board.bking2_ball2_image = (data >> 3) & 7;
}

void bking2_control2_w(u32, u8 data) {
    // The crow is flipped while bit 0 is clear, and the sound is on while bit 3 is clear. A write
    // of 0x05 means an unflipped crow, palette bank 2 and sound on.
    board.bking2_crow_flip = !bit(data, 0);
    // The bank colours the stored background, so a change has to force a full redraw; the crow is
    // drawn afresh each frame and needs no such notice.
    vh_set_attribute(&board.bking2_palette_bank, u8((data >> 1) & 3));
    mixer_set_sound_enable(!bit(data, 3));
}

void bking2_hit_select_w(u32, u8 data) { board.bking2_hit_select = data; }

// Ports 5 and 6 are the first player's trackball, 7 and 8 the second's.
u8 bking2_track_x_r(u32) { return u8(input_port_read(board.bking2_controls_select ? 7 : 5)); }
u8 bking2_track_y_r(u32) { return u8(input_port_read(board.bking2_controls_select ? 8 : 6)); }

// The background cell under a ball, plus 2, in three pieces; every other port reads 0.
u8 bking2_position_r(u32 offset) {
    const bool second = bit(board.bking2_hit_select, 2);
    const u32 x = second ? board.bking2_ball2_x : board.bking2_ball1_x;
    const u32 y = second ? board.bking2_ball2_y : board.bking2_ball1_y;
    // A cell is 8 x 8, so y / 8 is the row and x / 8 the column. With x 0x48 and y 0x98 this is 19
    // * 32 + 9 + 2 = 0x26b.
    const u32 address = ((y >> 3) << 5 | (x >> 3)) + 2;
    // Offsets count from the map row's first port, 0x07. For 0x26b the pieces are 0xb0, 0x60 and
    // 0x20, the last joined to two bits from main RAM. Bit 10 is in none of them, so a sum past
    // 0x3ff wraps round to 0.
    switch (offset) {
    case 0x00: return u8(address << 4);
    case 0x08: return u8(address & 0xf0);
    case 0x10: return u8((main_ram[0x4c] & 0xc0) | (address & 0x300) >> 4);
    default: return 0;
    }
}

// The command's bits reach the sound CPU in the other order.
void bking2_sound_command_w(u32, u8 data) {
    u8 reversed = 0;
    // Bit 0 goes to bit 7 and so on: 0x13 becomes 0xc8.
    for (int i = 0; i < 8; ++i) reversed |= u8(bit(data, i) << (7 - i));
    sound_latch_write(1, reversed);
    // The latch is filled first, so the interrupt finds the new command there. With the interrupt
    // disabled the command is only latched.
    if (board.bking2_sound_nmi_enable) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// Sets the flag whatever byte is written. A command that came while the flag was off raises no
// interrupt now.
void bking2_sound_nmi_enable_w(u32, u8) { board.bking2_sound_nmi_enable = true; }

u8 bking2_sound_nmi_disable_r(u32) {
    // The read is made for this effect, and its value is a fixed 0. Reads of 0x4802 turn the
    // interrupt off and writes turn it on.
    board.bking2_sound_nmi_enable = false;
    return 0;
}

void bking2_portb_w(u32, u8 data) {
    if (data) error_log_printf("portB = %02x\n", data);
}

// --- Video --------------------------------------------------------------------------------------

// A colour's address: bank (bits 7-8), crow (5-6), ball 2 (4), ball 1 (3), background (0-2).
void bking2_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 i = 0; i < 512; ++i) {
        const u8 v = prom[i];
        // Red and green have three bits whose weights add up to 255; blue has two and reaches 216.
        // A byte of 0x07 is full red.
        palette_set_color(i, u8(146 * bit(v, 0) + 70 * bit(v, 1) + 39 * bit(v, 2)),
                          u8(146 * bit(v, 3) + 70 * bit(v, 4) + 39 * bit(v, 5)),
                          u8(146 * bit(v, 6) + 70 * bit(v, 7)));
    }
    // Four palette banks, 128 colours apart. Each entry sets the bank and the bits of one thing
    // alone, leaving the others at 0: the crow's pen 2 in bank 1 is entry 38 and points to colour
    // 192. The starts 0, 32, 48 and 56 must agree with bking2_graphics.
    for (u16 c = 0; c < 4; ++c) {
        for (u16 p = 0; p < 8; ++p) colortable[8 * c + p] = u16(128 * c + p);
        for (u16 p = 0; p < 4; ++p) colortable[32 + 4 * c + p] = u16(128 * c + 32 * p);
        for (u16 p = 0; p < 2; ++p) {
            colortable[48 + 2 * c + p] = u16(128 * c + 8 * p);
            colortable[56 + 2 * c + p] = u16(128 * c + 16 * p);
        }
    }
}

void bking2_vh_update(Bitmap* bitmap, const Rectangle* clip) {
    // True after a change of flip or palette bank, which alters each cell without marking any as
    // dirty.
    const bool all = vh_attribute_changed();
    // Tests before it counts down, so the unsigned counter goes from 0x3ff to 0 and stops there.
    for (u32 tile = 0x400; tile-- > 0;) {
        // A cell is a code byte and an attribute byte, and a change to either redraws it.
        const bool dirty = videoram_dirty[2 * tile] || videoram_dirty[2 * tile + 1];
        if (!dirty && !all) continue;
        videoram_dirty[2 * tile] = videoram_dirty[2 * tile + 1] = 0;
        const u8 attributes = videoram[2 * tile + 1];
        int column = int(tile % 32);
        int row = int(tile / 32);
        if (board.flip) {
            column = 31 - column;
            row = 31 - row;
        }
        // Attribute bits 0-1 extend the code to ten bits and bits 2 and 3 flip the tile. The
        // comparisons make two flips cancel out: attributes 0x06 with byte 0x20 draw tile 0x220
        // flipped in x, or on a flipped screen flipped in y only.
        drawgfx(generic_bitmap, Machine->gfx[0], u32(attributes & 3) << 8 | videoram[2 * tile],
                board.bking2_palette_bank, bit(attributes, 2) != board.flip,
                bit(attributes, 3) != board.flip, 8 * column, 8 * row, nullptr, DRAW_OPAQUE);
    }
    // The copy covers the last frame's objects, so it must come before they are drawn.
    copy_generic_bitmap(bitmap, clip);

    // The eight-bit x counters run on past column 255 to column 0: what an object puts past one
    // side shows at the other.
    for (const int x : {int(board.bking2_ball1_x), board.bking2_ball1_x - 256}) {
        // A ball at x 250 reaches column 257; the second pass, at -6, puts its last two columns at
        // 0 and 1.
        drawgfx(bitmap, Machine->gfx[2], board.bking2_ball1_image, board.bking2_palette_bank, false,
                false, x, board.bking2_ball1_y, clip, DRAW_PEN, 0);
    }
    for (const int x : {int(board.bking2_ball2_x), board.bking2_ball2_x - 256}) {
        // The second ball has its own set of pictures and its own colours, which start at entry
        // 56.
        drawgfx(bitmap, Machine->gfx[3], board.bking2_ball2_image, board.bking2_palette_bank, false,
                false, x, board.bking2_ball2_y, clip, DRAW_PEN, 0);
    }
    // Unflipped, the subtraction undoes the stored negative: a written 0x40 is stored as 192 and
    // gives 64. Flipped, the stored value is used less the crow's width of 16, which gives 176,
    // the mirrored place.
    const int crow_x =
        board.bking2_crow_flip ? board.bking2_crow_x - 16 : 256 - board.bking2_crow_x;
    const int crow_y =
        board.bking2_crow_flip ? board.bking2_crow_y - 16 : 256 - board.bking2_crow_y;
    // Unflipped, x runs from 1 to 256, so the second copy goes to the left; a written 0 gives 256
    // and shows only through the copy at 0. Flipped, x runs from -16 to 239 and the copy goes to
    // the right.
    for (const int x : {crow_x, board.bking2_crow_flip ? crow_x + 256 : crow_x - 256}) {
        drawgfx(bitmap, Machine->gfx[1], board.bking2_crow_image, board.bking2_palette_bank,
                board.bking2_crow_flip, board.bking2_crow_flip, x, crow_y, clip, DRAW_PEN, 0);
    }
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bking2_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {HANDLER_RAM, &main_ram}},
    {0x9000, 0x97ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
};

// Reading and writing a port are unrelated here: port 0 reads switches and sets ball 1's x. The
// row for 0x07 to 0x1f serves reads only, and the write rows that share its ports leave their read
// side empty.
constexpr MapRow<u8> bking2_io[] = {
    {0x00, 0x00, in_port_0_r,       bking2_ball1_x_w},
    {0x01, 0x01, in_port_1_r,       bking2_ball1_y_w},
    {0x02, 0x02, in_port_2_r,       bking2_ball2_x_w},
    {0x03, 0x03, in_port_3_r,       bking2_ball2_y_w},
    {0x04, 0x04, in_port_4_r,       bking2_crow_x_w},
    {0x05, 0x05, bking2_track_x_r,  bking2_crow_y_w},
    {0x06, 0x06, bking2_track_y_r,  HANDLER_NOP},
    {0x07, 0x1f, bking2_position_r, {}},
    {0x07, 0x07, {},                watchdog_kick_w},
    {0x08, 0x08, {},                bking2_control_w},
    {0x09, 0x09, {},                bking2_ball_image_w},
    {0x0a, 0x0a, {},                bking2_control2_w},
    {0x0b, 0x0b, {},                bking2_sound_command_w},
    {0x0d, 0x0d, {},                bking2_hit_select_w},
};

constexpr MapRow<u8> bking2_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,                HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,                HANDLER_RAM},
    {0x4400, 0x4400, {},                         AY8910_select_0_w},
    {0x4401, 0x4401, AY8910_data_0_r,            AY8910_data_0_w},
    {0x4402, 0x4402, {},                         AY8910_select_1_w},
    {0x4403, 0x4403, AY8910_data_1_r,            AY8910_data_1_w},
    {0x4800, 0x4800, sound_latch_r,              {}},
    {0x4802, 0x4802, bking2_sound_nmi_disable_r, bking2_sound_nmi_enable_w},
    {0xe000, 0xefff, HANDLER_ROM,                HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout tile_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 3,
                                     .plane_offset = {0, 0x10000, 0x20000},
                                     .x_offset = steps(7, 8, -1),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// Each byte holds four pixels, one plane in each half. The picture is four strips of four pixels,
// 256 bits apart with the leftmost strip last, and its lines are stored from the bottom up. One
// crow takes 128 bytes, so 16 fill the 0x800 region.
constexpr GraphicsLayout crow_layout{
    .width = 16,
    .height = 32,
    .total = 16,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(771, 4, -1) + steps(515, 4, -1) + steps(259, 4, -1) + steps(3, 4, -1),
    .y_offset = steps(248, 32, -8),
    .element_increment = 1024};

// One bit a pixel and 16 bytes a picture, so eight fill a region of 0x80.
constexpr GraphicsLayout ball_layout{.width = 8,
                                     .height = 16,
                                     .total = 8,
                                     .planes = 1,
                                     .plane_offset = {0},
                                     .x_offset = steps(7, 8, -1),
                                     .y_offset = steps(0, 16, 8),
                                     .element_increment = 128};

// The order fixes the numbers that bking2_vh_update draws with: 0 tiles, 1 crow, 2 and 3 the
// balls. Each set has four colours, one for each palette bank.
constexpr GraphicsDecodeEntry bking2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 4},
    {REGION_TYPE_GFX2, 0, &crow_layout, 32, 4},
    {REGION_TYPE_GFX3, 0, &ball_layout, 48, 4},
    {REGION_TYPE_GFX4, 0, &ball_layout, 56, 4},
};

// The first chip's ports are not connected. The second chip's port A feeds the DAC, so the samples
// pass through that chip's registers.
constexpr AY8910Interface bking2_ay8910{.num = 2,
                                        .baseclock = 2'000'000,
                                        .mixing_level = {25, 25},
                                        .portAwrite = {nullptr, DAC_signed_data_0_w},
                                        .portBwrite = {nullptr, bking2_portb_w}};

constexpr DACInterface bking2_dac{.num = 1, .mixing_level = {25}};

void construct_bking2(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(bking2_map)
        .ports(bking2_io)
        .vblank_irq(gen_irq0_hold);
    // The timer's interrupt is the ordinary one, held until taken, and is separate from the NMI
    // that announces a command.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(bking2_sound_map)
        .timed_irq(gen_irq0_hold, 27'306'667);
    md.machine_start_fn = bking2_machine_start;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = bking2_graphics;
    // The 512 colours are the whole PROM; the 64 table entries are 32 for the background, 16 for
    // the crow and 8 for each ball.
    mdesc_set_palette(md, 512, 64, bking2_palette_init);
    mdesc_set_video(md, video_start_generic, bking2_vh_update);

    mdesc_add_sound(md, "ay8910", bking2_ay8910);
    mdesc_add_sound(md, "dac", bking2_dac);
}

// --- Inputs, ROMs and games ---------------------------------------------------------------------

constexpr AnalogRange trackball{.sensitivity = 50, .key_delta = 10};

// What the switches do is known by name only.
constexpr auto bking2_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0xfc, IPT_UNUSED)),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0xf0, IPT_UNUSED)),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(analog(0xff, IPT_TRACK_X | ipf_player(1), trackball)),
    port(analog(0xff, IPT_TRACK_Y | ipf_player(1) | IPF_REVERSE, trackball)),
    port(analog(0xff, IPT_TRACK_X | ipf_player(2), trackball)),
    port(analog(0xff, IPT_TRACK_Y | ipf_player(2) | IPF_REVERSE, trackball)));

// The graphics sizes follow from the layouts: 1024 tiles of 24 bytes make 0x6000. The PROM's 0x200
// bytes are the 512 that bking2_palette_init reads.
constexpr auto bking2_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x8000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x2000),
    unnamed_image(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x800, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x80, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX4, 0x80, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x200));

constexpr GameRecord games[] = {
    {"bking2", "", "1983", "Birdie King 2", "Taito Corporation", construct_bking2, bking2_ports,
     bking2_roms, ORIENT_ROT90},
};

}  // namespace

extern const GameTable bking2_games{games};

}  // namespace vesk
