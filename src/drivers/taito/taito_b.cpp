// Taito's B system, 1988 to 1994: a 68000 at 12 MHz (16 MHz on two boards), the video
// controller of taito_b_video.cpp, a TC0220IOC, TC0510NIO or TC0640FIO for the controls, and a
// sound Z80 at 4 MHz behind a TC0140SYT with a YM2610 or YM2610B, or a YM2203 with two OKIM6295s
// beside it on some boards. The later boards keep their settings in a 93C46 EEPROM and set
// their volume with an MB87078.
#include "drivers/taito/taito_b.h"

#include "audio/fm/ym2203.h"
#include "audio/mixer.h"
#include "audio/pcm/okim6295.h"
#include "devices/eeprom.h"
#include "devices/mb87078.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0220ioc.h"

namespace vesk {
namespace {

// Describes each machine as constant tables and builds it from them: address maps, graphics
// layouts, sound interfaces and interrupt timing meet in one TaitobBoard, which construct_taitob
// turns into a MachineDescription. The game records then pair a board with its input ports and ROM
// rows and leave through taito_b_games. Little code runs during play: handlers for the EEPROM, the
// outputs, the volume and the trackballs, which the maps and interfaces point to. The only state
// kept here is the pair of output words below, which taitob_start registers for saving. Board,
// ports and ROM rows are chosen separately, so a change to one has to be matched in the others.
struct {
    // Word 0 is the latch behind the EEPROM lines and word 1 the one behind the coin outputs. They
    // are kept because a byte write changes only half a word and because the program can read them
    // back.
    u16 pbobble_output[2] = {};
} board;

// Every board starts through here, including those whose maps never reach the output words.
// start_state takes the struct and then each field to save, so a field added to the struct must be
// added to this call as well.
void taitob_start() {
    taito_board_start();
    start_state("taitob_board", board, board.pbobble_output);
}

// --- Sound --------------------------------------------------------------------------------------

constexpr auto& taitob_sound_bankswitch_w = taito_sound_bank_w<1, 3>;

// clang-format off
constexpr auto& ym2610_sound_map = taito_ym2610_sound_map<HANDLER_BANK1, taitob_sound_bankswitch_w>;

// No row here selects the bank at 0x4000: on these boards the YM2203's port A does it, through
// portAwrite in taitob_ym2203. The YM2610 map takes the same handler as a template argument
// instead.
constexpr MapRow<u8> ym2203_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1,          HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r,      YM2203_select_0_w},
    {0x9001, 0x9001, YM2203_data_0_r,        YM2203_data_0_w},
    {0xa000, 0xa000, {},                     tc0140syt_slave_port_w},
    {0xa001, 0xa001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
};
// Only the first chip's status can be read; the second one takes writes alone. The rows stay apart
// from the map above because masterw_board has the YM2203 without these chips.
constexpr MapRow<u8> oki_rows[] = {
    {0xb000, 0xb000, OKIM6295_status_0_r,    OKIM6295_data_0_w},
    {0xb001, 0xb001, {},                     OKIM6295_data_1_w},
};
// clang-format on
constexpr auto ym2203_oki_sound_map = join_maps(ym2203_sound_map, oki_rows);

// --- The EEPROM boards --------------------------------------------------------------------------

constexpr EepromInterface taitob_eeprom{6, 16, "0110", "0101", "0111", "0100000000", "0100110000"};

// nvram_fn is called without knowing which EEPROM is fitted, so the interface is bound here as a
// template argument.
void taitob_eeprom_nvram(OsdFile* file, bool write) {
    eeprom_nvram_handler<taitob_eeprom>(file, write);
}

// The I/O chip's second register carries the EEPROM's data out in bit 0.
u16 taitob_eeprom_r(u32 offset, u16) {
    // This register comes from input port 1 directly, not through the chip, with bit 0 replaced by
    // the EEPROM's output. With the port at 0xff and a 0 coming out of the EEPROM, the byte is
    // 0xfe and the 68000 reads 0xfe00, since the chip sits on the upper half of the bus.
    if (offset == 1) return u16(((input_port_read(1) & 0xfe) | (eeprom_read_bit() & 1)) << 8);
    return u16(tc0640fio_reg_r(offset) << 8);
}

// Each use is mapped to a single word, so the offset says nothing and the latch is picked by the
// template argument.
template <int Word>
u16 pbobble_output_r(u32, u16) {
    return board.pbobble_output[Word];
}

// The EEPROM's three lines are all in the high byte. A write to the low byte alone still changes
// the latch, but returns before it can touch the lines. For example 0x1c00 has bits 10, 11 and 12
// set: it presents a 1, asserts the clock and passes false to the reset line, which is inverted.
void pbobble_eeprom_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.pbobble_output[0], data, mem_mask);
    if (!accessing_high_byte(mem_mask)) return;
    // The data bit goes first because the chip samples it on the clock's edge: one write may
    // change both, and the edge must find the new bit.
    eeprom_write_bit(bit(data, 10));
    eeprom_set_clock_line(bit(data, 11) ? LINE_ASSERT : LINE_CLEAR);
    eeprom_set_reset_line(!bit(data, 12));
}

// The outputs follow the merged latch, not the raw data, so a write to the low byte repeats the
// old state instead of clearing it. The lockout bits are inverted and the counter bits are not:
// 0x0500 has bits 8 and 10 set, so lockout 2 is released, lockout 3 engaged, counter 2 on and
// counter 3 off.
void pbobble_output_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.pbobble_output[1], data, mem_mask);
    const u16 value = board.pbobble_output[1];
    coin_lockout_set(2, !bit(value, 8));
    coin_lockout_set(3, !bit(value, 9));
    coin_counter_update(2, bit(value, 10));
    coin_counter_update(3, bit(value, 11));
}

// The second channel of the volume control sets every channel of the sound chip.
void taitob_mb87078_gain(int channel, int percent) {
    // Mixer channels are addressed by plain number from 0 to 4. That relies on add_sound giving
    // the boards with this control a single YM2610 type chip and no other sound device.
    if (channel != 1) return;
    for (int n = 0; n < 5; ++n) mixer_set_channel_volume(n, percent);
}

// The volume takes a round trip: taitob_mb87078_w passes the byte to the chip's code, which calls
// back with a channel and a percentage.
constexpr Mb87078Interface taitob_mb87078{taitob_mb87078_gain};

// This is the machine_reset_fn of the EEPROM boards, so each reset starts the chip again. A sample
// rate of 0 means that there is no sound whose volume could be set.
void taitob_mb87078_reset() {
    if (Machine->audio_sample_rate != 0) mb87078_start(0, taitob_mb87078);
}

// The chip hangs on the upper half of the bus, so writes to the low byte are dropped. Bit 0 of the
// word offset tells its two addresses apart: on pbobble_map a write to 0x600002 has offset 1 and
// passes true.
void taitob_mb87078_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) mb87078_write(0, high_byte(data), (offset & 1) != 0);
}

// --- Controls -----------------------------------------------------------------------------------

// Rambo III's trackballs: ports 5 to 8, each in the high byte of one word and the low of the next.
u16 rambo3_trackball_r(u32 offset, u16) {
    // Two successive words show the same port, the even one in its high byte and the odd one in
    // its low byte. Offset 5, address 0x60001a, gives 5 + (5 >> 1) = port 7 in the low byte, and
    // offset 4 gives the same port shifted up by 8.
    const u16 value = input_port_read(5 + int((offset & 7) >> 1));
    return (offset & 1) ? value : u16(value << 8);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <u32 V>
constexpr MapRow<u16> video_at[] = {
    {V,           V + 0x0ffff, taitob_videoram_r,    taitob_videoram_w},
    {V + 0x10000, V + 0x1197f, HANDLER_RAM,          {HANDLER_RAM, &taitob_spriteram}},
    {V + 0x11980, V + 0x137ff, HANDLER_RAM,          HANDLER_RAM},
    {V + 0x13800, V + 0x13fff, HANDLER_RAM,          {HANDLER_RAM, &taitob_scrollram}},
    {V + 0x18000, V + 0x1801f, taitob_ctrl_r,        taitob_ctrl_w},
    {V + 0x40000, V + 0x7ffff, taitob_framebuffer_r, taitob_framebuffer_w},
};
// To is the last byte address, not a length, unlike the second argument of ram_at.
template <u32 To>
constexpr MapRow<u16> rom_to[] = {{0, To, HANDLER_ROM, HANDLER_ROM}};
// Length is in bytes: ram_at<0x200000, 0x4000> ends at 0x203fff.
template <u32 At, u32 Length>
constexpr MapRow<u16> ram_at[] = {{At, At + Length - 1, HANDLER_RAM, HANDLER_RAM}};
// The range of 0x2000 bytes is 4096 words, one for each of the 4096 colours that construct_taitob
// asks for. The write handler works on the RAM that this row publishes as paletteram16.
template <u32 At>
constexpr MapRow<u16> palette_at[] = {
    {At, At + 0x1fff, HANDLER_RAM, {paletteram16_RRRRGGGGBBBBxxxx_w, &paletteram16}}};
// The same range with the colour format that spends three more bits, one on each gun. Both
// templates publish paletteram16, so a map may join only one of them.
template <u32 At>
constexpr MapRow<u16> palette_rgbx_at[] = {
    {At, At + 0x1fff, HANDLER_RAM, {paletteram16_RRRRGGGGBBBBRGBx_w, &paletteram16}}};
// Eight registers, one to a word, with the data in the high byte.
template <u32 At>
constexpr MapRow<u16> ioc_msb_at[] = {{At, At + 0xf, tc0220ioc_reg16_msb_r, tc0220ioc_reg16_msb_w}};
template <u32 At, int Port>
constexpr MapRow<u16> port_at[] = {{At, At + 1, in_port_word_r<Port>, {}}};

// Here the chip's registers are not laid out in memory: the program writes a register's number to
// the second word and then moves the data through the first.
constexpr MapRow<u16> masterw_io[] = {
    {0x800000, 0x800001, tc0220ioc_data16_msb_r,   tc0220ioc_data16_msb_w},
    {0x800002, 0x800003, tc0220ioc_select16_msb_r, tc0220ioc_select16_msb_w},
};
// In this map and those below, video_at<V> reaches up to V + 0x7ffff because of the framebuffer,
// so no other range may begin within 0x80000 bytes of its base.
constexpr auto masterw_map = join_maps(rom_to<0x7ffff>, ram_at<0x200000, 0x4000>,
    video_at<0x400000>, palette_at<0x600000>, masterw_io, tc0140syt_msb_at<0xa00000>);

// nastar_board and ashura_board share this map, so a change here reaches both.
constexpr auto nastar_map = join_maps(rom_to<0x7ffff>, ram_at<0x600000, 0x8000>,
    video_at<0x400000>, palette_at<0x200000>, ioc_msb_at<0xa00000>, tc0140syt_msb_at<0x800000>);

// Eight words for four ports, directly behind the 16 bytes of the I/O chip.
constexpr MapRow<u16> rambo3_trackballs[] = {{0x600010, 0x60001f, rambo3_trackball_r, {}}};
// Both Rambo III boards use this map, and the trackball words are readable on the joystick set as
// well.
constexpr auto rambo3_map = join_maps(rom_to<0x7ffff>, ram_at<0x800000, 0x4000>,
    video_at<0x400000>, palette_at<0xa00000>, ioc_msb_at<0x600000>, rambo3_trackballs,
    tc0140syt_msb_at<0x200000>);

constexpr auto crimec_map = join_maps(rom_to<0x7ffff>, ram_at<0xa00000, 0x10000>,
    video_at<0x400000>, palette_at<0x800000>, ioc_msb_at<0x200000>, tc0140syt_msb_at<0x600000>);

// The bases are those of rambo3_map; the larger work RAM, the other palette format and the absent
// trackballs are what differ.
constexpr auto tetrist_map = join_maps(rom_to<0x7ffff>, ram_at<0x800000, 0x8000>,
    video_at<0x400000>, palette_rgbx_at<0xa00000>, ioc_msb_at<0x600000>,
    tc0140syt_msb_at<0x200000>);

constexpr auto viofight_map = join_maps(rom_to<0x7ffff>, ram_at<0xa00000, 0x4000>,
    video_at<0x400000>, palette_at<0x600000>, ioc_msb_at<0x800000>, tc0140syt_msb_at<0x200000>);

// The pixel range holds 0x40000 words, exactly the size of the layer's RAM. The scroll handler
// counts words from the start of its own row, so 0xbffff2 is offset 0, the horizontal scroll, and
// 0xbffff4 is offset 1, the vertical one.
constexpr MapRow<u16> hitice_pixels[] = {
    {0xb00000, 0xb7ffff, hitice_pixelram_r, hitice_pixelram_w},
    {0xbffff2, 0xbffff5, {},                hitice_pixel_scroll_w},
};
constexpr auto hitice_map = join_maps(rom_to<0x7ffff>, ram_at<0x800000, 0x4000>,
    video_at<0x400000>, palette_at<0xa00000>, ioc_msb_at<0x600000>, port_at<0x610000, 5>,
    tc0140syt_msb_at<0x700000>, hitice_pixels);

// The I/O chip answers in two places. Both rows lead to the same handlers with offsets counted
// from their own start, so either address reaches the same register.
constexpr auto selfeena_map = join_maps(rom_to<0x7ffff>, ram_at<0x100000, 0x4000>,
    video_at<0x200000>, palette_rgbx_at<0x300000>, ioc_msb_at<0x400000>, ioc_msb_at<0x410000>,
    tc0140syt_msb_at<0x500000>);

// These handlers are not the msb ones of the other maps. Writes to 0x240000 are accepted and
// ignored, so that they do not count as accesses to unmapped memory.
constexpr MapRow<u16> silentd_io[] = {
    {0x200000, 0x20000f, tc0220ioc_reg16_r, tc0220ioc_reg16_w},
    {0x240000, 0x240001, {},                HANDLER_NOP},
};
// The length is a parameter because silentd_board has 0x4000 bytes of work RAM and spacedxo_board
// 0x10000. Ports 5 to 7 must exist in the game's port list, which is why both go with
// four_player_ports.
template <u32 RamLength>
constexpr auto silentd_map = join_maps(rom_to<0x7ffff>, ram_at<0x400000, RamLength>,
    video_at<0x500000>, palette_rgbx_at<0x300000>, silentd_io, port_at<0x210000, 5>,
    port_at<0x220000, 6>, port_at<0x230000, 7>, tc0140syt_msb_at<0x100000>);

// The TC0640FIO at I, with the EEPROM, two more ports and the outputs beside it.
template <u32 I, bool OutputReadable>
constexpr MapRow<u16> eeprom_io_at[] = {
    {I,        I + 0x0f, taitob_eeprom_r,     tc0640fio_reg16_msb_w},
    {I + 0x24, I + 0x25, in_port_5_word_r,    {}},
    {I + 0x26, I + 0x27, pbobble_output_r<0>, pbobble_eeprom_w},
    {I + 0x28, I + 0x29, OutputReadable ? ReadFunction<u16>{pbobble_output_r<1>}
                                        : ReadFunction<u16>{}, pbobble_output_w},
    {I + 0x2e, I + 0x2f, in_port_6_word_r,    {}},
};
// Two words that can only be written; bit 0 of the offset reaches taitob_mb87078_w as the choice
// between them.
template <u32 At>
constexpr MapRow<u16> mb87078_at[] = {{At, At + 3, {}, taitob_mb87078_w}};

// The only map with 1 MB of program ROM, which qzshowby_roms has to match. It is also the only one
// to let the program read the coin output word back.
constexpr auto qzshowby_map = join_maps(rom_to<0xfffff>, ram_at<0x900000, 0x10000>,
    video_at<0x400000>, palette_rgbx_at<0x800000>, eeprom_io_at<0x200000, true>,
    mb87078_at<0x700000>, tc0140syt_msb_at<0x600000>);

// Shared by pbobble_board and spacedx_board. With the I/O base at 0x500000, the EEPROM lines are
// at 0x500026 and the coin outputs at 0x500028, the latter for writing only.
constexpr auto pbobble_map = join_maps(rom_to<0x7ffff>, ram_at<0x900000, 0x10000>,
    video_at<0x400000>, palette_rgbx_at<0x800000>, eeprom_io_at<0x500000, false>,
    mb87078_at<0x600000>, tc0140syt_msb_at<0x700000>);

constexpr MapRow<u16> sbm_io[] = {{0x300000, 0x30000f, tc0510nio_swapped16_r, tc0510nio_swapped16_w}};
constexpr auto sbm_map = join_maps(rom_to<0x7ffff>, ram_at<0x100000, 0x10000>,
    video_at<0x900000>, palette_at<0x200000>, sbm_io, tc0140syt_msb_at<0x320000>);
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// Four planes: bits 0 and 8 of each 16-bit row in the first half of the region, and again in the
// second; a 16x16 tile is four 8x8 ones, left column first.
constexpr GraphicsLayout standard_text_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 8, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 8},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};
// The offsets place the 8x8 cells at 0, 128, 256 and 384 bits: top left, top right, bottom left,
// bottom right. Pixel (9, 10) is at 129 + 288 = 417, which is 384 + 2 x 16 + 1, in the third row
// of the last cell. A tile takes 64 bytes of each half, so a region of 0x100000 bytes holds
// 0x80000 / 64 = 8192 tiles.
constexpr GraphicsLayout standard_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 8, REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 8},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 128, 129, 130, 131, 132, 133, 134, 135},
    .y_offset = {0, 16, 32, 48, 64, 80, 96, 112, 256, 272, 288, 304, 320, 336, 352, 368},
    .element_increment = 512};

// Rambo III's: one plane in each quarter of the region, rows of 8 bits.
constexpr GraphicsLayout planar_text_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};
// The cells follow in the same order as in the standard tile, but 64 bits apart because a row is
// one byte. A tile takes 32 bytes of each quarter, so 0x100000 bytes again give 0x40000 / 32 =
// 8192 tiles. taitob_roms loads four equal images, and so each image is one whole plane.
constexpr GraphicsLayout planar_tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = {0, 1, 2, 3, 4, 5, 6, 7, 64, 65, 66, 67, 68, 69, 70, 71},
    .y_offset = {0, 8, 16, 24, 32, 40, 48, 56, 128, 136, 144, 152, 160, 168, 176, 184},
    .element_increment = 256};

// The order is fixed by the video code, which takes set 0 for the text and set 1 for tiles and
// sprites. Both sets decode the whole region, so the two are different views of the same data. 256
// colour codes of 16 pens cover the 4096 colours.
constexpr GraphicsDecodeEntry standard_graphics[] = {
    {REGION_TYPE_GFX1, 0, &standard_text_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &standard_tile_layout, 0, 256},
};
// Must keep the same order and number of sets as standard_graphics, since the video code does not
// know which list is in use.
constexpr GraphicsDecodeEntry planar_graphics[] = {
    {REGION_TYPE_GFX1, 0, &planar_text_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &planar_tile_layout, 0, 256},
};

// --- Machines -----------------------------------------------------------------------------------

template <SoundType Type, int AdpcmRegion>
constexpr YM2610FamilyInterface<Type> taitob_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {AdpcmRegion},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// portAwrite carries the sound program's bank switching, so without it the window at 0x4000 of the
// Z80's map could not be moved. The interrupt handler is the one that the YM2610 boards use.
constexpr YM2203Interface taitob_ym2203{
    .num = 1,
    .baseclock = 3'000'000,
    .mixing_level = {level_pair(mixer_level(25), mixer_level(80))},
    .portAwrite = {taitob_sound_bankswitch_w},
    .irq_handler = {taito_sound_irq},
};

// Both chips play from the same sample region and differ only in their mixing level.
constexpr OKIM6295Interface taitob_okim6295{.num = 2,
                                            .frequency = {8000, 8000},
                                            .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND1},
                                            .mixing_level = {50, 65}};

// Each value stands for a Z80 map together with the chips it addresses. It also implies sample
// regions: ym2610_two_regions takes its ADPCM-A samples from REGION_TYPE_SOUND2, so the game's ROM
// rows must supply that region.
enum class Sound : u8 { ym2610, ym2610_two_regions, ym2610b, ym2203, ym2203_oki };

// What differs from board to board.
struct TaitobBoard {
    // Must fit the other fields: a map with eeprom_io_at goes with eeprom set, and one with
    // hitice_pixels goes with hitice_video_start.
    AddressMap map;
    void (*interrupts)();
    // Returns false when a tilemap cannot be created.
    bool (*video_start)();
    // A board that names no sound gets the YM2610 with one sample region.
    Sound sound = Sound::ym2610;
    int clock = 12'000'000;
    bool planar = false;  // Rambo III's tile ROMs
    bool eeprom = false;  // with the MB87078
};

// The map and the chip interface are chosen in the same case because the map's handlers belong to
// that chip. There is no default, so a new Sound value without a case would leave the Z80 without
// a map.
void add_sound(MachineDescription& md, Sound sound) {
    CpuSlot* const z80 = mdesc_add_cpu(md, "sound", CPU_Z80, 4'000'000);
    switch (sound) {
    case Sound::ym2610:
        z80->memory(ym2610_sound_map);
        mdesc_add_sound(md, "", taitob_ym2610<SOUND_YM2610, REGION_TYPE_SOUND1>);
        break;
    // The program sees the same chip at the same addresses; only the source of the ADPCM-A samples
    // changes. The delta-T samples still come from the first region.
    case Sound::ym2610_two_regions:
        z80->memory(ym2610_sound_map);
        mdesc_add_sound(md, "", taitob_ym2610<SOUND_YM2610, REGION_TYPE_SOUND2>);
        break;
    case Sound::ym2610b:
        z80->memory(ym2610_sound_map);
        mdesc_add_sound(md, "", taitob_ym2610<SOUND_YM2610B, REGION_TYPE_SOUND1>);
        break;
    case Sound::ym2203:
        z80->memory(ym2203_sound_map);
        mdesc_add_sound(md, "", taitob_ym2203);
        break;
    // The YM2203 part is the same as in the case above, bank switching included; the wider map and
    // a second sound device are added to it.
    case Sound::ym2203_oki:
        z80->memory(ym2203_oki_sound_map);
        mdesc_add_sound(md, "", taitob_ym2203);
        mdesc_add_sound(md, "oki", taitob_okim6295);
        break;
    }
}

// The board is a template argument, so every board gets a plain function of its own whose address
// can go into a GameRecord. This requires the boards to be constants at namespace scope.
template <const TaitobBoard& B>
void construct_taitob(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, B.clock)->memory(B.map).vblank_irq(B.interrupts);
    add_sound(md, B.sound);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns ten times a frame, which bounds how long one of them waits to see what
    // the other has sent through the TC0140SYT.
    md.slices_per_frame = 10;
    md.machine_start_fn = taitob_start;
    mdesc_set_screen(md, 512, 256, {0, 319, 16, 239});
    md.gfx_decode_list = B.planar ? std::span(planar_graphics) : std::span(standard_graphics);
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, B.video_start, taitob_video_update);
    // Sprites are drawn here, after the frame, into the page that the next update shows, so they
    // do not come from the sprite RAM as it stands during the update.
    md.video_eof_fn = taitob_video_eof;
    // Only these boards need a reset function and a file for their settings; the start function is
    // common to all.
    if (B.eeprom) {
        md.machine_reset_fn = taitob_mb87078_reset;
        md.nvram_fn = taitob_eeprom_nvram;
    }
}

// Named because several boards share the pair of levels; pairs used with a single board or map are
// written out there.
constexpr auto& irq4_then_irq2 = taito_vblank_interrupts<4, 5000, 2>;
constexpr auto& irq6_then_irq1 = taito_vblank_interrupts<6, 5000, 1>;
constexpr auto& irq3_then_irq5 = taito_vblank_interrupts<3, 5000, 5>;
constexpr auto& irq6_then_irq4 = taito_vblank_interrupts<6, 5000, 4>;

constexpr TaitobBoard masterw_board{.map = masterw_map,
                                    .interrupts = taito_vblank_interrupts<5, 5000, 4>,
                                    .video_start = taitob_video_start_b,
                                    .sound = Sound::ym2203};
constexpr TaitobBoard nastar_board{.map = nastar_map,
                                   .interrupts = irq4_then_irq2,
                                   .video_start = taitob_video_start_a,
                                   .sound = Sound::ym2610_two_regions};
// Differs from rambo3a_board in two ways: the tile ROMs hold one plane each, and the colour bases
// are those of taitob_video_start_a. Exchanging one without the other would give wrong shapes or
// wrong colours.
constexpr TaitobBoard rambo3_board{.map = rambo3_map,
                                   .interrupts = irq6_then_irq1,
                                   .video_start = taitob_video_start_a,
                                   .planar = true};
constexpr TaitobBoard rambo3a_board{
    .map = rambo3_map, .interrupts = irq6_then_irq1, .video_start = taitob_video_start_b};
constexpr TaitobBoard crimec_board{.map = crimec_map,
                                   .interrupts = taito_vblank_interrupts<5, 5000, 3>,
                                   .video_start = taitob_video_start_c};
constexpr TaitobBoard tetrist_board{.map = tetrist_map,
                                    .interrupts = irq4_then_irq2,
                                    .video_start = taitob_video_start_a,
                                    .sound = Sound::ym2610_two_regions};
constexpr TaitobBoard viofight_board{.map = viofight_map,
                                     .interrupts = taito_vblank_interrupts<4, 5000, 1>,
                                     .video_start = taitob_video_start_b,
                                     .sound = Sound::ym2203_oki};
// The same map and interrupts as nastar_board, but one sample region, hence early_roms and not
// two_region_roms.
constexpr TaitobBoard ashura_board{
    .map = nastar_map, .interrupts = irq4_then_irq2, .video_start = taitob_video_start_a};
// Needs its own video start: only that one allocates the pixel RAM, and without it the pixel
// handlers read 0 and ignore writes.
constexpr TaitobBoard hitice_board{.map = hitice_map,
                                   .interrupts = taito_vblank_interrupts<4, 5000, 6>,
                                   .video_start = hitice_video_start,
                                   .sound = Sound::ym2203_oki};
constexpr TaitobBoard selfeena_board{
    .map = selfeena_map, .interrupts = irq6_then_irq4, .video_start = taitob_video_start_b};
constexpr TaitobBoard silentd_board{.map = silentd_map<0x4000>,
                                    .interrupts = taito_vblank_interrupts<4, 5000, 6>,
                                    .video_start = taitob_video_start_b,
                                    .sound = Sound::ym2610_two_regions,
                                    .clock = 16'000'000};
constexpr TaitobBoard qzshowby_board{.map = qzshowby_map,
                                     .interrupts = irq3_then_irq5,
                                     .video_start = taitob_video_start_c,
                                     .sound = Sound::ym2610b,
                                     .clock = 16'000'000,
                                     .eeprom = true};
constexpr TaitobBoard pbobble_board{.map = pbobble_map,
                                    .interrupts = irq3_then_irq5,
                                    .video_start = taitob_video_start_c,
                                    .sound = Sound::ym2610b,
                                    .eeprom = true};
// Unlike pbobble_board it names no sound, and so has the plain YM2610 and not the YM2610B.
constexpr TaitobBoard spacedx_board{.map = pbobble_map,
                                    .interrupts = irq3_then_irq5,
                                    .video_start = taitob_video_start_c,
                                    .eeprom = true};
// Takes the other Space Invaders DX board's place with Silent Dragon's layout, at 12 MHz and with
// no EEPROM.
constexpr TaitobBoard spacedxo_board{
    .map = silentd_map<0x10000>, .interrupts = irq6_then_irq4, .video_start = taitob_video_start_b};
// The only board whose second interrupt setting is 10000 and not 5000.
constexpr TaitobBoard sbm_board{.map = sbm_map,
                                .interrupts = taito_vblank_interrupts<4, 10000, 5>,
                                .video_start = taitob_video_start_a,
                                .sound = Sound::ym2610b};

// --- Controls -----------------------------------------------------------------------------------

// Players 3 and 4, and their coins, on the boards that read further ports.
constexpr auto four_player_ports = join(
    taito_io_ports, port(taito_player(3)), port(taito_player(4)),
    port(active_low(0x01, IPT_COIN3), active_low(0x02, IPT_COIN4), active_low(0x04, IPT_START3),
         active_low(0x08, IPT_START4), active_low(0xf0, IPT_UNKNOWN)));
// The third player lands in port 5, which hitice_map reads at 0x610000.
constexpr auto hitice_ports = join(taito_io_ports, port(taito_player(3)));
// Ports 5 and 6, read at 0x24 and 0x2e from the I/O base.
constexpr auto eeprom_ports = join(taito_io_ports, port(taito_player(3)), port(taito_player(4)));

constexpr AnalogRange trackball{.sensitivity = 100, .key_delta = 30};
// The order is what rambo3_trackball_r counts on: ports 5 and 6 are X and Y of player 1, and 7 and
// 8 those of player 2.
constexpr auto rambo3_ports =
    join(taito_io_ports, port(analog(0xff, IPT_TRACK_X | ipf_player(1), trackball)),
         port(analog(0xff, IPT_TRACK_Y | ipf_player(1), trackball)),
         port(analog(0xff, IPT_TRACK_X | ipf_player(2), trackball)),
         port(analog(0xff, IPT_TRACK_Y | ipf_player(2), trackball)));

// --- ROMs ---------------------------------------------------------------------------------------

// The program, the sound Z80's four banks, the tiles and sprites, and the samples of one region
// or two.
constexpr auto taitob_roms(u32 program, u32 graphics, u32 sound1, u32 sound2 = 0) {
    RomRows<48> rows;
    for (const RomModule& row : taito_program(program, program / 2)) rows.append(row);
    for (const RomModule& row : taito_sound_program(4)) rows.append(row);
    // The region is only the source for decoding and can be dropped once the graphics sets are
    // built.
    rows.append(rom_region(REGION_TYPE_GFX1, graphics, REGIONFLAG_DISPOSE));
    // Four equal images: for 0x100000 bytes they start at 0, 0x40000, 0x80000 and 0xc0000. The
    // size must be a multiple of four, or the loop would add a fifth image running past the end.
    for (u32 at = 0; at < graphics; at += graphics / 4) rows.append(rom_load("", at, graphics / 4));
    // A size of 0 leaves the region out altogether, as for masterw_roms, whose board has no sample
    // chip.
    if (sound1) {
        for (const RomModule& row : rom_image(REGION_TYPE_SOUND1, "", sound1)) rows.append(row);
    }
    if (sound2) {
        for (const RomModule& row : rom_image(REGION_TYPE_SOUND2, "", sound2)) rows.append(row);
    }
    return rows;
}

constexpr auto masterw_roms = unnamed(taitob_roms(0x80000, 0x100000, 0));
constexpr auto early_roms = unnamed(taitob_roms(0x80000, 0x100000, 0x80000));
// For the boards with Sound::ym2610_two_regions; silentd_roms is the same with twice the graphics.
constexpr auto two_region_roms = unnamed(taitob_roms(0x80000, 0x100000, 0x80000, 0x80000));
constexpr auto oki_roms = unnamed(taitob_roms(0x80000, 0x100000, 0x40000));
constexpr auto late_roms = unnamed(taitob_roms(0x80000, 0x200000, 0x100000));
constexpr auto silentd_roms = unnamed(taitob_roms(0x80000, 0x200000, 0x80000, 0x80000));
constexpr auto qzshowby_roms = unnamed(taitob_roms(0x100000, 0x200000, 0x100000));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito = "Taito Corporation";
constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito_america = "Taito America Corporation";

constexpr auto& taitob_ports = taito_io_ports;

// The turned monitor matters to the video code too: draw_framebuffer writes straight into the
// bitmap only when the orientation is 0, and otherwise goes row by row through bitmap_draw_row16.
constexpr GameRecord masterw{"masterw",    "",
                             "1989",       "Master of Weapon (World)",
                             taito_japan,  construct_taitob<masterw_board>,
                             taitob_ports, masterw_roms,
                             ORIENT_ROT270};
constexpr GameRecord nastar{"nastar",     "",
                            "1988",       "Nastar (World)",
                            taito_japan,  construct_taitob<nastar_board>,
                            taitob_ports, two_region_roms,
                            ORIENT_ROT0};
constexpr GameRecord rambo3{"rambo3",     "",
                            "1989",       "Rambo III (Europe set 1, 8-way Joystick)",
                            taito_japan,  construct_taitob<rambo3_board>,
                            rambo3_ports, early_roms,
                            ORIENT_ROT0};
constexpr GameRecord crimec{"crimec",     "",
                            "1989",       "Crime City (World)",
                            taito_japan,  construct_taitob<crimec_board>,
                            taitob_ports, early_roms,
                            ORIENT_ROT0};
constexpr GameRecord viofight{"viofight",   "",
                              "1989",       "Violence Fight (World)",
                              taito_japan,  construct_taitob<viofight_board>,
                              taitob_ports, oki_roms,
                              ORIENT_ROT0};
constexpr GameRecord ashura{"ashura",     "",
                            "1990",       "Ashura Blaster (Japan)",
                            taito,        construct_taitob<ashura_board>,
                            taitob_ports, early_roms,
                            ORIENT_ROT270};
constexpr GameRecord hitice{"hitice",           "",         "1990",
                            "Hit the Ice (US)", "Williams", construct_taitob<hitice_board>,
                            hitice_ports,       oki_roms,   ORIENT_ROT0};
constexpr GameRecord selfeena{"selfeena",
                              "",
                              "1991",
                              "Sel Feena",
                              "East Technology",
                              construct_taitob<selfeena_board>,
                              taitob_ports,
                              early_roms,
                              ORIENT_ROT0};
constexpr GameRecord silentd{"silentd",
                             "",
                             "1992",
                             "Silent Dragon (World)",
                             taito_japan,
                             construct_taitob<silentd_board>,
                             four_player_ports,
                             silentd_roms,
                             ORIENT_ROT0};
// Runs on selfeena_board with the same ports and ROM sizes; only the monitor is turned.
constexpr GameRecord ryujin{"ryujin",          "",         "1993",
                            "Ryu Jin (Japan)", taito,      construct_taitob<selfeena_board>,
                            taitob_ports,      early_roms, ORIENT_ROT270};
constexpr GameRecord qzshowby{"qzshowby",   "",
                              "1993",       "Quiz Sekai wa SHOW by shobai (Japan)",
                              taito,        construct_taitob<qzshowby_board>,
                              eeprom_ports, qzshowby_roms,
                              ORIENT_ROT0};
constexpr GameRecord pbobble{"pbobble",    "",
                             "1994",       "Puzzle Bobble (Japan, B-System)",
                             taito,        construct_taitob<pbobble_board>,
                             eeprom_ports, late_roms,
                             ORIENT_ROT0};
constexpr GameRecord spacedx{"spacedx",    "",
                             "1994",       "Space Invaders DX (US, v2.1)",
                             taito,        construct_taitob<spacedx_board>,
                             eeprom_ports, late_roms,
                             ORIENT_ROT0};
constexpr GameRecord sbm{"sbm",        "",
                         "1990",       "Sonic Blast Man (Japan)",
                         taito,        construct_taitob<sbm_board>,
                         taitob_ports, early_roms,
                         ORIENT_ROT0};

// A clone names just the fields in which it differs, so an edit to a parent record reaches its
// clones too. spacedxo has to replace construction and ports together, because its map reads port
// 7, which eeprom_ports does not have.
constexpr GameRecord games[] = {
    masterw,
    nastar,
    clone_of(nastar, "nastarw", "Nastar Warrior (US)", {.manufacturer = taito_america}),
    clone_of(nastar, "rastsag2", "Rastan Saga 2 (Japan)", {.manufacturer = taito}),
    rambo3,
    clone_of(rambo3, "rambo3ae", "Rambo III (Europe set 2, Analog Controls)",
             {.construct_fn = construct_taitob<rambo3a_board>}),
    clone_of(rambo3, "rambo3a", "Rambo III (US)",
             {.manufacturer = taito_america, .construct_fn = construct_taitob<rambo3a_board>}),
    crimec,
    clone_of(crimec, "crimecu", "Crime City (US)", {.manufacturer = taito_america}),
    clone_of(crimec, "crimecj", "Crime City (Japan)", {.manufacturer = taito}),
    {"tetrist", "tetris", "1989", "Tetris (Japan, B-System)", "Sega",
     construct_taitob<tetrist_board>, taitob_ports, two_region_roms, ORIENT_ROT0},
    viofight,
    ashura,
    clone_of(ashura, "ashurau", "Ashura Blaster (US)", {.manufacturer = taito_america}),
    hitice,
    selfeena,
    silentd,
    clone_of(silentd, "silentdj", "Silent Dragon (Japan)", {.manufacturer = taito}),
    ryujin,
    qzshowby,
    pbobble,
    spacedx,
    clone_of(spacedx, "spacedxj", "Space Invaders DX (Japan, v2.1)"),
    clone_of(
        spacedx, "spacedxo", "Space Invaders DX (Japan, v2.0)",
        {.construct_fn = construct_taitob<spacedxo_board>, .input_port_list = four_player_ports}),
    sbm,
};

}  // namespace

// A const object at namespace scope is local to its file by default, so extern is needed for other
// files to link to the table.
extern const GameTable taito_b_games{games};

}  // namespace vesk
