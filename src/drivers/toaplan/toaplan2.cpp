// Toaplan's second 68000 boards, from Teki Paki to Batsugun and Snow Bros. 2: a 68000, one or two
// of the video controllers of toaplan2_video.cpp, 2,048 colours and FM sound. Most carry a sound
// processor whose program is not known; those run without it, their 68000 reaching the YM2151
// and the OKI where the map shows them. Pipi & Bibis and Whoopee have a Z80 with a YM3812.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym3812.h"
#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "drivers/toaplan/toaplan2_board.h"

namespace vesk {

namespace toaplan2 {

// Describes the machines and the games that run on them. Each game's record names a construct
// function, which adds processors, memory map, screen and sound, and an init function, which sets
// this value and tells the video code how many controllers there are and whether text is used. The
// maps join a board's own rows with those of its controllers. Several boards share maps and
// handlers, and the handlers for the Z80 boards compare this value with 0x5a, so that they do
// nothing elsewhere.
int board_value = 0;

namespace {

struct {
    u16 raster = 0;
    // Neither position can be -1, so the first read counts as a new line.
    int last_scanline = -1;
    int last_beam_x = -1;
} raster;

}  // namespace

// Bits 2 and 3 hold each slot open, bits 0 and 1 count coins; with nothing set both are shut.
void coin_bits_w(u8 data) {
    // In this case the counters are left as they were. Otherwise a value of 0x05 opens slot 0,
    // shuts slot 1, raises counter 0 and lowers counter 1.
    if ((data & 0x0f) == 0) {
        coin_lockout_set_all(true);
    } else {
        coin_lockout_set(0, !bit(data, 2));
        coin_lockout_set(1, !bit(data, 3));
        coin_counter_update(0, bit(data, 0));
        coin_counter_update(1, bit(data, 1));
    }
    // Bit 4 is left out of the test because coin_w has a use for it.
    if (data & 0xe0) error_log_printf("Writing unknown upper bits (%02x) to coin control\n", data);
}

void coin_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        coin_bits_w(low_byte(data));
        const std::span<const SoundSlot> sounds = Machine->mdesc->used_sounds();
        if (board_value == 0x5a && sounds.size() > 1 && sounds[1].sound_type == SOUND_OKI6295) {
            OKIM6295_set_rom_bank(0, bit(data, 4) ? 0x40000 : 0);
        }
    }
    if (accessing_high_byte(mem_mask) && (data & 0xff00)) {
        error_log_printf("Writing unknown upper MSB command (%04x) to coin control\n", data);
    }
}

// The first read on a new line gives 0x00ef. If the beam has moved by the next read, the low bits
// count up and bit 15 toggles, so outside vertical blanking the following reads give 0xc0f0 and
// then 0x40f1.
u16 raster_status_r(u32, u16) {
    const int scanline = cpu_current_scanline();
    const int beam_x = cpu_beam_x_position();
    raster.raster |= 0x4100;
    if (beam_x != raster.last_beam_x) {
        raster.last_beam_x = beam_x;
        raster.raster = u16(((raster.raster + 0x8001) | 0x100) & 0xc1ff);
        if (scanline != raster.last_scanline) {
            raster.last_scanline = scanline;
            raster.raster = 0xef;
        }
    }
    // Bit 8 can survive only during vertical blanking.
    raster.raster &= cpu_in_vblank() ? 0xc1ff : 0xc0ff;
    return raster.raster;
}

void add_screen(MachineDescription& md, std::span<const GraphicsDecodeEntry> graphics) {
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 512, 512, {0, 319, 0, 239});
    md.gfx_decode_list = graphics;
    // One word for each colour fills the 0x1000 bytes that every map below gives to the palette.
    mdesc_set_palette(md, 2048);
    // This is the ordinary update function. The constructors of the boards with two controllers
    // replace it, which they must do after this has run.
    mdesc_set_video(md, toaplan2_video_start, toaplan2_video_update);
    md.video_eof_fn = toaplan2_video_eof;
}

}  // namespace toaplan2

namespace {

using namespace toaplan2;

// The Z80's index, which holds because construct_pipibibs adds it after the 68000.
constexpr int sound_cpu = 1;

// Its storage is bound by the 0x8000 row of pipibibs_sound_map, so it is there only on machines
// with that map.
MappedRam<u8> sound_ram;  // the Z80's, which the 68000 reaches a byte a word

struct {
    // Entries 0 and 1 are the horizontal dials of players 1 and 2, entries 2 and 3 their vertical
    // ones.
    std::array<i8, 4> dials{};  // Ghox: the last value of each
    // The RAM that the sound processors would share with the 68000, a byte to a word.
    std::array<u8, 0x800> processor_ram{};
    // Reached through the second, smaller window of the maps, 0x400 bytes of 68000 space for these
    // 0x200.
    std::array<u8, 0x200> processor_ram_2{};
} board;

// --- Ghox's dials -------------------------------------------------------------------------------

// A horizontal dial reads how far it has turned since it was last read.
template <int Port, int Dial>
u16 dial_r(u32, u16) {
    const i8 value = i8(input_port_read(Port));
    // Narrowing to eight bits keeps the difference right when the dial wraps: from 126 to -127 it
    // is 3. A turn of -2 reads as 0xfe.
    const i8 moved = i8(value - board.dials[Dial]);
    // Reading uses the movement up, so a second read without a turn gives 0.
    board.dials[Dial] = value;
    return u16(moved) & 0xff;
}

// A player's controls, with bit 1 set when the vertical dial went up and bit 0 when it went down.
template <int Player>
u16 ghox_controls_r(u32, u16) {
    // The vertical dials are ports 8 and 10, between and after the horizontal ones on 7 and 9.
    const i8 value = i8(input_port_read(8 + 2 * (Player - 1)));
    i8& last = board.dials[2 + Player - 1];
    // The dial's bits are merged into the player's ordinary port, which shares the same two
    // positions with its joystick.
    u16 controls = u16(input_port_read(Player));
    if (value > last) controls |= 2;
    if (value < last) controls |= 1;
    // Stored on each read, so a movement is reported once.
    last = value;
    return controls;
}

// --- The sound CPU's RAM ------------------------------------------------------------------------

u16 sound_ram_r(u32 offset, u16) { return sound_ram[offset]; }

// Each byte of the Z80 takes the low half of a 68000 word, so the word offset is the Z80's own
// offset: 0x190010 is word 8, the Z80's 0x8008. Writes to the high half alone are dropped.
void sound_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_ram[offset] = low_byte(data);
}

// Whoopee's command goes into the first byte of the Z80's RAM, which reads 0xff once taken.
void whoopee_command_w(u32, u16 data, u16 mem_mask) {
    // Teki Paki uses the same map without a Z80, so the board is checked before the RAM is
    // touched.
    if (board_value == 0x5a && accessing_low_byte(mem_mask)) sound_ram[0] = low_byte(data);
}

// Port 6 supplies the jumpers, and bit 4 tells the 68000 that the Z80 has taken the last command.
// The && keeps sound_ram from being read on a board without a Z80.
u16 whoopee_status_r(u32, u16) {
    const u16 status = low_byte(u16(input_port_read(6)));
    if (board_value == 0x5a && sound_ram[0] == 0xff) return status | 0x10;
    return status;
}

// Control register 0x0e: the value 3 resets the Z80 and the YM3812's interrupt flags.
void reset_sound(u16 data) {
    const std::span<const SoundSlot> sounds = Machine->mdesc->used_sounds();
    // The list is checked for being empty before its first entry is read.
    if (data != 3 || board_value != 0x5a || sounds.empty() ||
        sounds[0].sound_type != SOUND_YM3812) {
        return;
    }
    cpu_drive_reset_line(sound_cpu, LINE_PULSE);
    YM3812_irq_reset_0();
}

void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// The template parameter picks the RAM, and the offset wraps at its size, so a window of any
// length stays inside the array.
template <int Which>
u8 processor_ram_r(u32 offset) {
    return Which == 0 ? wrapped(board.processor_ram, offset)
                      : wrapped(board.processor_ram_2, offset);
}

template <int Which>
void processor_ram_w(u32 offset, u8 data) {
    (Which == 0 ? wrapped(board.processor_ram, offset) : wrapped(board.processor_ram_2, offset)) =
        data;
}

// Builds a map row whose low bytes reach one of the two RAMs above. Offsets count words, so the
// 0x1000 bytes of Dogyuun's first window cover 0x800 entries.
template <int Which>
constexpr MapRow<u16> byte_ram(u32 first, u32 last) {
    return {first, last, lsb_r<processor_ram_r<Which>>, lsb_w<processor_ram_w<Which>>};
}

u16 oki_r(u32, u16) { return OKIM6295_status_0_r(0); }

// Bit 0 shifted by 18 selects bank 0 or 0x40000, the two halves of this game's 0x80000 bytes of
// samples.
void snowbro2_oki_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) OKIM6295_set_rom_bank(0, u32(data & 1) << 18);
}

// --- The 68000's maps ---------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> tekipaki_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x082fff, HANDLER_RAM,      HANDLER_RAM},
    palette<0x0c0000, 0x0c0fff>,
    {0x180000, 0x180001, in_port_4_word_r, {}},
    {0x180010, 0x180011, in_port_5_word_r, {}},
    {0x180020, 0x180021, in_port_3_word_r, {}},
    {0x180030, 0x180031, whoopee_status_r, {}},
    {0x180040, 0x180041, {},               coin_w},
    {0x180050, 0x180051, in_port_1_word_r, {}},
    {0x180060, 0x180061, in_port_2_word_r, {}},
    {0x180070, 0x180071, {},               whoopee_command_w},
};
// Whoopee runs on this map as well, which is why the handlers at 0x180030 and 0x180070 check the
// board.
constexpr auto tekipaki_map = join_maps(tekipaki_rows, controller_ports<0, 0x140000>);

// The player ports go through ghox_controls_r, which adds the vertical dials. The horizontal dials
// have addresses of their own, and player 2's lies below the work RAM.
constexpr MapRow<u16> ghox_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x040000, 0x040001, dial_r<9, 1>,     {}},
    {0x080000, 0x083fff, HANDLER_RAM,      HANDLER_RAM},
    palette<0x0c0000, 0x0c0fff>,
    {0x100000, 0x100001, dial_r<7, 0>,     {}},
    {0x180006, 0x180007, in_port_4_word_r, {}},
    {0x180008, 0x180009, in_port_5_word_r, {}},
    {0x18000c, 0x18000d, ghox_controls_r<1>, {}},
    {0x18000e, 0x18000f, ghox_controls_r<2>, {}},
    {0x180010, 0x180011, in_port_3_word_r, {}},
    byte_ram<0>(0x180500, 0x180fff),
    {0x181000, 0x181001, {},               coin_w},
    {0x18100c, 0x18100d, in_port_6_word_r, {}},
};
constexpr auto ghox_map = join_maps(ghox_rows, controller_ports<0, 0x140000>);

// Dogyuun, V-Five, Grind Stormer and Batsugun put their inputs, coins and shared RAM alike.
constexpr MapRow<u16> dogyuun_io[] = {
    {0x200010, 0x200011, in_port_1_word_r, {}},
    {0x200014, 0x200015, in_port_2_word_r, {}},
    {0x200018, 0x200019, in_port_3_word_r, {}},
    {0x20001c, 0x20001d, {},               coin_w},
    byte_ram<0>(0x21e000, 0x21efff),
    {0x21f004, 0x21f005, in_port_4_word_r, {}},
    {0x21f006, 0x21f007, in_port_5_word_r, {}},
    {0x21f008, 0x21f009, in_port_6_word_r, {}},
    byte_ram<1>(0x21fc00, 0x21ffff),
    palette<0x400000, 0x400fff>,
};

constexpr MapRow<u16> dogyuun_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x200008, 0x200009, oki_r,            OKIM6295_data_0_lsb_w},
    {0x700000, 0x700001, raster_status_r,  {}},
};
// The second controller's ports sit at 0x500000. The board needs the matching second set of
// graphics and an init function that asks for two controllers.
constexpr auto dogyuun_map = join_maps(dogyuun_rows, dogyuun_io, controller_ports<0, 0x300000>,
                                       controller_ports<1, 0x500000>);

constexpr MapRow<u16> vfive_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x700000, 0x700001, raster_status_r,  {}},
};
// The same inputs, coins and shared RAM as Dogyuun, but one controller and no row for an OKI.
constexpr auto vfive_map = join_maps(vfive_rows, dogyuun_io, controller_ports<0, 0x300000>);

constexpr MapRow<u16> batsugun_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x210000, 0x21bbff, HANDLER_RAM,      HANDLER_RAM},
    {0x700000, 0x700001, raster_status_r,  {}},
};
// Laid out as Dogyuun's map, with more work RAM and a block of plain RAM below the shared window.
constexpr auto batsugun_map = join_maps(batsugun_rows, dogyuun_io, controller_ports<0, 0x300000>,
                                        controller_ports<1, 0x500000>);

// The inputs have other addresses here, so this board does not join dogyuun_io.
constexpr MapRow<u16> kbash_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x200004, 0x200005, in_port_4_word_r, {}},
    {0x200006, 0x200007, in_port_5_word_r, {}},
    {0x200008, 0x200009, in_port_6_word_r, {}},
    {0x208010, 0x208011, in_port_1_word_r, {}},
    {0x208014, 0x208015, in_port_2_word_r, {}},
    {0x208018, 0x208019, in_port_3_word_r, {}},
    {0x20801c, 0x20801d, {},               coin_w},
    palette<0x400000, 0x400fff>,
    {0x700000, 0x700001, raster_status_r,  {}},
};
constexpr auto kbash_map = join_maps(kbash_rows, controller_ports<0, 0x300000>);

constexpr MapRow<u16> truxton2_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    palette<0x300000, 0x300fff>,
    {0x500000, 0x50ffff, characters_r,     characters_w},
    {0x600000, 0x600001, raster_status_r,  {}},
    {0x700000, 0x700001, in_port_4_word_r, {}},
    {0x700002, 0x700003, in_port_5_word_r, {}},
    {0x700004, 0x700005, in_port_6_word_r, {}},
    {0x700006, 0x700007, in_port_1_word_r, {}},
    {0x700008, 0x700009, in_port_2_word_r, {}},
    {0x70000a, 0x70000b, in_port_3_word_r, {}},
    {0x700010, 0x700011, oki_r,            OKIM6295_data_0_lsb_w},
    {0x700014, 0x700015, {},               YM2151_select_0_lsb_w},
    {0x700016, 0x700017, YM2151_status_0_lsb_r, YM2151_data_0_lsb_w},
    {0x70001e, 0x70001f, {},               coin_w},
};
// The text rows go with the character RAM at 0x500000, and both need an init function that turns
// text on.
constexpr auto truxton2_map = join_maps(truxton2_rows, text_rows<0x400000>,
                                        controller_ports<0, 0x200000>);

constexpr MapRow<u16> pipibibs_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x082fff, HANDLER_RAM,      HANDLER_RAM},
    palette<0x0c0000, 0x0c0fff>,
    {0x190000, 0x190fff, sound_ram_r,      sound_ram_w},
    {0x19c01c, 0x19c01d, {},               coin_w},
    {0x19c020, 0x19c021, in_port_4_word_r, {}},
    {0x19c024, 0x19c025, in_port_5_word_r, {}},
    {0x19c028, 0x19c029, in_port_6_word_r, {}},
    {0x19c02c, 0x19c02d, in_port_3_word_r, {}},
    {0x19c030, 0x19c031, in_port_1_word_r, {}},
    {0x19c034, 0x19c035, in_port_2_word_r, {}},
};
// The window at 0x190000 lets the 68000 reach the Z80's RAM directly, where Whoopee has a single
// command byte.
constexpr auto pipibibs_map = join_maps(pipibibs_rows, controller_ports<0, 0x140000>);

// The bootleg has no pointer ports: its layers and sprites lie in the map, an access there
// setting the pointer first, and its scroll registers take the values before their offsets.
u16 mapped_layer_r(u32 offset, u16 mem_mask) {
    // A mask of 0 writes the whole pointer. Every access sets it afresh, so nothing depends on
    // where the last one left it.
    pointer_w<0>(0, u16(offset), 0);
    return data_r<0>(0, mem_mask);
}

void mapped_layer_w(u32 offset, u16 data, u16 mem_mask) {
    pointer_w<0>(0, u16(offset), 0);
    data_w<0>(0, data, mem_mask);
}

// The sprites follow the layers' 0x1800 words in the controller's memory, so word 0 of this window
// is word 0x1800 there.
u16 mapped_sprites_r(u32 offset, u16 mem_mask) { return mapped_layer_r(0x1800 + offset, mem_mask); }

void mapped_sprites_w(u32 offset, u16 data, u16 mem_mask) {
    mapped_layer_w(0x1800 + offset, data, mem_mask);
}

void mapped_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    constexpr int adjust[8] = {-31, 495, -29, 495, -27, 495, 468, 503};
    // The offset is added to a whole value, so a write of one byte is ignored.
    if (mem_mask != 0) return;
    // The register has to be selected before its value is written. A write of 100 to register 0
    // arrives as 69, and to register 1 as 595.
    select_w<0>(0, u16(offset & 7), 0);
    control_w<0>(0, u16(data + adjust[offset & 7]), 0);
}

// This and the write below give the bootleg just the first byte of the Z80's RAM, at two different
// addresses.
u16 first_sound_byte_r(u32, u16) { return sound_ram[0]; }

void first_sound_byte_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_ram[0] = low_byte(data);
}

// Used as it stands, without controller ports joined on. The sprite window interrupts what is
// otherwise plain RAM from 0x080000 to 0x087fff.
constexpr MapRow<u16> pipibibi_rows[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x080000, 0x082fff, HANDLER_RAM,        HANDLER_RAM},
    {0x083000, 0x0837ff, mapped_sprites_r,   mapped_sprites_w},
    {0x083800, 0x087fff, HANDLER_RAM,        HANDLER_RAM},
    palette<0x0c0000, 0x0c0fff>,
    {0x120000, 0x120fff, HANDLER_RAM,        HANDLER_RAM},
    {0x180000, 0x182fff, mapped_layer_r,     mapped_layer_w},
    {0x188000, 0x18800f, {},                 mapped_scroll_w},
    {0x190002, 0x190003, first_sound_byte_r, {}},
    {0x190010, 0x190011, {},                 first_sound_byte_w},
    {0x19c01c, 0x19c01d, {},                 coin_w},
    {0x19c020, 0x19c021, in_port_4_word_r,   {}},
    {0x19c024, 0x19c025, in_port_5_word_r,   {}},
    {0x19c028, 0x19c029, in_port_6_word_r,   {}},
    {0x19c02c, 0x19c02d, in_port_3_word_r,   {}},
    {0x19c030, 0x19c031, in_port_1_word_r,   {}},
    {0x19c034, 0x19c035, in_port_2_word_r,   {}},
};

constexpr MapRow<u16> fixeight_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,      HANDLER_RAM},
    {0x200000, 0x200001, in_port_1_word_r, {}},
    {0x200004, 0x200005, in_port_2_word_r, {}},
    {0x200008, 0x200009, in_port_3_word_r, {}},
    {0x200010, 0x200011, in_port_4_word_r, {}},
    {0x20001c, 0x20001d, {},               coin_w},
    {0x280000, 0x28dfff, HANDLER_RAM,      HANDLER_RAM},
    byte_ram<0>(0x28e000, 0x28efff),
    {0x28f002, 0x28fbff, HANDLER_RAM,      HANDLER_RAM},
    byte_ram<1>(0x28fc00, 0x28ffff),
    palette<0x400000, 0x400fff>,
    {0x600000, 0x60ffff, characters_r,     characters_w},
    {0x800000, 0x800001, raster_status_r,  {}},
};
// Text and characters are arranged as on Truxton II but at other addresses, and two windows of
// shared RAM are added.
constexpr auto fixeight_map = join_maps(fixeight_rows, text_rows<0x500000>,
                                        controller_ports<0, 0x300000>);

// Four players and the system port come before the switches, so the port numbers differ from the
// other boards': the switches are 6 and 7 and the jumpers 8.
constexpr MapRow<u16> snowbro2_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,      HANDLER_RAM},
    palette<0x400000, 0x400fff>,
    {0x500000, 0x500001, {},               YM2151_select_0_lsb_w},
    {0x500002, 0x500003, YM2151_status_0_lsb_r, YM2151_data_0_lsb_w},
    {0x600000, 0x600001, oki_r,            OKIM6295_data_0_lsb_w},
    {0x700000, 0x700001, in_port_8_word_r, {}},
    {0x700004, 0x700005, in_port_6_word_r, {}},
    {0x700008, 0x700009, in_port_7_word_r, {}},
    {0x70000c, 0x70000d, in_port_1_word_r, {}},
    {0x700010, 0x700011, in_port_2_word_r, {}},
    {0x700014, 0x700015, in_port_3_word_r, {}},
    {0x700018, 0x700019, in_port_4_word_r, {}},
    {0x70001c, 0x70001d, in_port_5_word_r, {}},
    {0x700030, 0x700031, {},               snowbro2_oki_bank_w},
    {0x700034, 0x700035, {},               coin_w},
};
constexpr auto snowbro2_map = join_maps(snowbro2_rows, controller_ports<0, 0x300000>);

// The RAM row also binds sound_ram, through which the 68000's handlers see these same bytes.
constexpr MapRow<u8> pipibibs_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       {HANDLER_RAM, &sound_ram}},
    {0xe000, 0xe000, YM3812_status_0_r, YM3812_select_0_w},
    {0xe001, 0xe001, {},                YM3812_data_0_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry one_controller[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
};

// The second controller's tiles and sprites are entries 2 and 3. Both controllers draw from the
// same colours.
constexpr GraphicsDecodeEntry two_controllers[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 64},
};

// Truxton II and FixEight decode their text from RAM, in this layout, once the program writes it.
constexpr GraphicsLayout ram_characters{
    .width = 8,
    .height = 8,
    .total = 1024,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {0, 4, 16, 20, 32, 36, 48, 52},
    .y_offset = steps(0, 8, 64),
    .element_increment = 512,
};

// The third entry is the text. Its 1,024 characters of 512 bits take 0x10000 bytes, the size of
// the character windows in the two maps that have them.
constexpr GraphicsDecodeEntry with_ram_text[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &ram_characters, 0, 128},
};

// The interrupt handler drives the Z80, and the clock is the same 3,375,000 as that processor's.
constexpr YM3812Interface toaplan2_ym3812{
    .num = 1, .baseclock = 3'375'000, .mixing_level = {100}, .irq_handler = {sound_irq}};
// The chip's two outputs go to separate sides, so the machines that carry it set the stereo flag.
constexpr YM2151Interface toaplan2_ym2151{
    .num = 1,
    .baseclock = 3'375'000,
    .mixing_level = {
        level_pair(mixer_level(45, MIXER_PAN_LEFT), mixer_level(45, MIXER_PAN_RIGHT))}};
// The samples come from REGION_TYPE_SOUND1, so a game on a machine with this chip must load that
// region.
constexpr OKIM6295Interface toaplan2_okim6295{
    .num = 1, .frequency = {20454}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};

// Ghox's dials are saved along with the shared RAM, so that loading a state does not show up as a
// turn the player never made.
void toaplan2_start() {
    start_state("toaplan2_board", board, board.dials, board.processor_ram, board.processor_ram_2);
}

// Builds what all the boards have in common: one 68000, the screen and the start function. The
// callers add sound afterwards and override single settings, so this has to come first.
template <typename Map>
void construct_board(MachineDescription& md, const Map& map, int clock, void (*vblank)(),
                     std::span<const GraphicsDecodeEntry> graphics) {
    mdesc_add_cpu(md, "main", CPU_M68000, clock)->memory(map).vblank_irq(vblank);
    add_screen(md, graphics);
    // A single slice is enough for one processor; construct_pipibibs raises it for two.
    md.slices_per_frame = 1;
    md.machine_start_fn = toaplan2_start;
}

// The YM2151 takes sound slot 0 and the OKI slot 1.
void with_ym2151_and_oki(MachineDescription& md) {
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", toaplan2_ym2151);
    mdesc_add_sound(md, "oki", toaplan2_okim6295);
}

void construct_tekipaki(MachineDescription& md) {
    construct_board(md, tekipaki_map, 10'000'000, gen_irq4_hold, one_controller);
    mdesc_add_sound(md, "", toaplan2_ym3812);
}

void construct_ghox(MachineDescription& md) {
    // Teki Paki's clock, interrupt and graphics, with Ghox's own map.
    construct_board(md, ghox_map, 10'000'000, gen_irq4_hold, one_controller);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", toaplan2_ym2151);
}

void construct_dogyuun(MachineDescription& md) {
    construct_board(md, dogyuun_map, 16'000'000, gen_irq4_hold, two_controllers);
    // This replaces the function that add_screen has just set.
    md.video_update_fn = dogyuun_video_update;
    with_ym2151_and_oki(md);
}

void construct_kbash(MachineDescription& md) {
    construct_board(md, kbash_map, 16'000'000, gen_irq4_hold, one_controller);
    with_ym2151_and_oki(md);
}

void construct_truxton2(MachineDescription& md) {
    // The only board here whose vertical blanking raises interrupt 2; the others use 4.
    construct_board(md, truxton2_map, 16'000'000, gen_irq2_hold, with_ram_text);
    with_ym2151_and_oki(md);
}

void construct_pipibibs(MachineDescription& md) {
    construct_board(md, pipibibs_map, 10'000'000, gen_irq4_hold, one_controller);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'375'000)->memory(pipibibs_sound_map);
    // Ten slices a frame let the two processors see each other's writes to the shared RAM sooner
    // than one would.
    md.slices_per_frame = 10;
    mdesc_add_sound(md, "", toaplan2_ym3812);
}

// Whoopee's board is Teki Paki's, with a Z80.
void construct_whoopee(MachineDescription& md) {
    construct_pipibibs(md);
    // Only the 68000's map is exchanged; the Z80, its map, the slices and the YM3812 stay.
    mdesc_find_cpu(md, "main")->memory(tekipaki_map);
}

void construct_pipibibi(MachineDescription& md) {
    construct_pipibibs(md);
    // The bootleg likewise keeps everything but the 68000's map.
    mdesc_find_cpu(md, "main")->memory(pipibibi_rows);
}

void construct_fixeight(MachineDescription& md) {
    construct_board(md, fixeight_map, 16'000'000, gen_irq4_hold, with_ram_text);
    with_ym2151_and_oki(md);
}

void construct_vfive(MachineDescription& md) {
    // Slower than Dogyuun's 68000 and without an OKI, which is why vfive_roms has no samples.
    construct_board(md, vfive_map, 10'000'000, gen_irq4_hold, one_controller);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", toaplan2_ym2151);
}

void construct_batsugun(MachineDescription& md) {
    construct_board(md, batsugun_map, 16'000'000, gen_irq4_hold, two_controllers);
    // As on Dogyuun, this must follow construct_board, but the function is Batsugun's own.
    md.video_update_fn = batsugun_video_update;
    with_ym2151_and_oki(md);
}

void construct_snowbro2(MachineDescription& md) {
    construct_board(md, snowbro2_map, 16'000'000, gen_irq4_hold, one_controller);
    with_ym2151_and_oki(md);
}

// --- The games' start ---------------------------------------------------------------------------

template <int Value, int Controllers = 1, bool Text = false>
void init_board() {
    board_value = Value;
    // Text here means text in RAM, as both settings follow the one parameter. Only the Z80 boards
    // get a sound reset handler.
    set_up({.controllers = Controllers,
            .text = Text,
            .text_from_ram = Text,
            .sound_reset = Value == 0x5a ? reset_sound : nullptr});
}

// These are names for instances of the template, so that the table can refer to each by game. Ghox
// and Knuckle Bash share this one.
constexpr auto& init_tekipaki = init_board<0xa5>;
// Batsugun uses this too. The count of 2 has to agree with the two sets of controller ports in
// both maps.
constexpr auto& init_dogyuun = init_board<0xff, 2>;
constexpr auto& init_fixeight = init_board<0xff, 1, true>;
constexpr auto& init_vfive = init_board<0xff>;
constexpr auto& init_truxton2 = init_board<0, 1, true>;
constexpr auto& init_snowbro2 = init_board<0>;
// The value 0x5a goes to exactly the three games whose machines have a Z80.
constexpr auto& init_pipibibs = init_board<0x5a>;

// --- The games ----------------------------------------------------------------------------------

constexpr auto player(int player) {
    return join(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08},
                              Active::high),
                buttons(player, {0x10, 0x20, 0x40}, Active::high), active_high(0x80, IPT_UNKNOWN));
}

constexpr auto system_port =
    port(active_high(0x01, IPT_COIN3), active_high(0x02, IPT_TILT), active_high(0x04, IPT_SERVICE1),
         active_high(0x08, IPT_COIN1), active_high(0x10, IPT_COIN2), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2), active_high(0x80, IPT_UNKNOWN));

// Which bits the switches' settings use is not known.
constexpr auto switches = port(unknown_switches<0xff>(Active::high));

// The order sets the numbers that the maps' handlers use: 1 and 2 are the players, 3 the system
// port, 4 and 5 the switches and 6 the jumpers.
constexpr auto toaplan2_ports = join(
    port(active_high(0x01, IPT_VBLANK), active_high(0xfe, IPT_UNKNOWN)), port(player(1)),
    port(player(2)), system_port, switches, switches, port(unknown_switches<0x0f>(Active::high)));

// The dials become ports 7 to 10, numbers that are written into dial_r's arguments and
// ghox_controls_r. Anything inserted before them would shift them.
constexpr auto ghox_ports =
    join(toaplan2_ports,
         port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 25, .key_delta = 15})),
         port(analog(0xff, IPT_DIAL_V | ipf_player(1), {.sensitivity = 25, .key_delta = 15})),
         port(analog(0xff, IPT_DIAL | ipf_player(2), {.sensitivity = 25, .key_delta = 15})),
         port(analog(0xff, IPT_DIAL_V | ipf_player(2), {.sensitivity = 25, .key_delta = 15})));

// Four players on ports 1 to 4, then the system port, the switches and the jumpers.
constexpr auto snowbro2_ports =
    join(port(active_high(0x01, IPT_VBLANK), active_high(0xfe, IPT_UNKNOWN)), port(player(1)),
         port(player(2)), port(player(3)), port(player(4)), system_port, switches, switches,
         port(unknown_switches<0x0f>(Active::high)));

constexpr auto program(u32 length) {
    // Two ROMs of half the length supply alternate bytes of the 68000's words, so 0x40000 bytes
    // come from two of 0x20000.
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto graphics(int region, u32 length) {
    // Here the two halves simply follow one another.
    return join(rom_region(region, length, REGIONFLAG_DISPOSE),
                rom_series(0, length / 2, {"", ""}));
}

constexpr auto samples = rom_image(REGION_TYPE_SOUND1, "", 0x40000);
// The ROM fills the lower half of the Z80's address space, which is the part its map reads as ROM.
constexpr auto z80_program = join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000));

// Ghox uses this set of sizes as well.
constexpr auto tekipaki_roms =
    unnamed(join(program(0x40000), graphics(REGION_TYPE_GFX1, 0x100000)));
constexpr auto whoopee_roms =
    unnamed(join(program(0x40000), z80_program, graphics(REGION_TYPE_GFX1, 0x200000)));
// GFX2 belongs to the second controller and is decoded by two_controllers.
constexpr auto dogyuun_roms = unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x200000),
                                           graphics(REGION_TYPE_GFX2, 0x400000), samples));
constexpr auto kbash_roms =
    unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x800000), samples));
// FixEight has the same sizes. Its characters come from RAM, so there is no text ROM in the set.
constexpr auto truxton2_roms =
    unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x200000), samples));
constexpr auto vfive_roms = unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x200000)));
constexpr auto batsugun_roms = unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x400000),
                                            graphics(REGION_TYPE_GFX2, 0x400000), samples));
// The samples are twice the usual length, which is what snowbro2_oki_bank_w switches between.
constexpr auto snowbro2_roms = unnamed(join(program(0x80000), graphics(REGION_TYPE_GFX1, 0x300000),
                                            rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// Combined with the orientation in a game's flags, for the games whose sound program is missing.
constexpr u32 no_sound = GAMEFLAG_NO_SOUND;
constexpr const char* toaplan = "Toaplan";

// clang-format off
constexpr GameRecord games[] = {
    {"tekipaki", "", "1991", "Teki Paki", toaplan,
     construct_tekipaki, toaplan2_ports, tekipaki_roms, ORIENT_ROT0 | no_sound, init_tekipaki},
    {"ghox", "", "1991", "Ghox", toaplan,
     construct_ghox, ghox_ports, tekipaki_roms, ORIENT_ROT270 | no_sound, init_tekipaki},
    {"dogyuun", "", "1992", "Dogyuun", toaplan,
     construct_dogyuun, toaplan2_ports, dogyuun_roms, ORIENT_ROT270 | no_sound, init_dogyuun},
    {"kbash", "", "1993", "Knuckle Bash", toaplan,
     construct_kbash, toaplan2_ports, kbash_roms, ORIENT_ROT0 | no_sound, init_tekipaki},
    {"truxton2", "", "1992", "Truxton II / Tatsujin Oh", toaplan,
     construct_truxton2, toaplan2_ports, truxton2_roms, ORIENT_ROT270, init_truxton2},
    {"pipibibs", "", "1991", "Pipi & Bibis / Whoopee!!", toaplan,
     construct_pipibibs, toaplan2_ports, whoopee_roms, ORIENT_ROT0, init_pipibibs},
    {"whoopee", "pipibibs", "1991", "Whoopee!! / Pipi & Bibis", toaplan,
     construct_whoopee, toaplan2_ports, whoopee_roms, ORIENT_ROT0, init_pipibibs},
    {"pipibibi", "pipibibs", "1991", "Pipi & Bibis / Whoopee!! (bootleg)", "[Toaplan] Ryouta Kikaku",
     construct_pipibibi, toaplan2_ports, whoopee_roms, ORIENT_ROT0, init_pipibibs},
    {"fixeight", "", "1992", "FixEight", toaplan,
     construct_fixeight, toaplan2_ports, truxton2_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING, init_fixeight},
    {"vfive", "", "1993", "V-Five", toaplan,
     construct_vfive, toaplan2_ports, vfive_roms, ORIENT_ROT270 | no_sound, init_vfive},
    {"grindstm", "vfive", "1993", "Grind Stormer", toaplan,
     construct_vfive, toaplan2_ports, vfive_roms, ORIENT_ROT270 | no_sound, init_vfive},
    {"batsugun", "", "1993", "Batsugun", toaplan,
     construct_batsugun, toaplan2_ports, batsugun_roms, ORIENT_ROT270 | no_sound, init_dogyuun},
    {"batugnsp", "batsugun", "1993", "Batsugun (Special Version)", toaplan,
     construct_batsugun, toaplan2_ports, batsugun_roms, ORIENT_ROT270 | no_sound, init_dogyuun},
    {"snowbro2", "", "1994", "Snow Bros. 2 - With New Elves", "[Toaplan] Hanafram",
     construct_snowbro2, snowbro2_ports, snowbro2_roms, ORIENT_ROT0, init_snowbro2},
};
// clang-format on

}  // namespace

// Without extern a const object at this level would be visible only in this file. The table refers
// to the static array above, which lasts as long as the program.
extern const GameTable toaplan2_games{games};

}  // namespace vesk
