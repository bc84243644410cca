// Video System's 68000 boards of 1990-1992, Power Spikes to Aero Fighters: a 68000 with the tile
// and sprite video of aerofgt_video.cpp, and a Z80 with a YM2610 that switches its upper 32 KB
// among four ROM banks. The 68000 hands the Z80 a command through a latch and an NMI, and polls a
// flag that stays up until the Z80 acknowledges it.
#include "audio/fm/ym2610.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/vsystem/aerofgt_video.h"
#include "drivers/vsystem/vsystem_sprites.h"

namespace vesk {
namespace {

// The index follows the order in which construct_board adds the CPUs, main as 0 and sound as 1.
// Swapping those two calls would send the commands' NMI and the YM2610's interrupt to the 68000.
constexpr int sound_cpu = 1;

struct {
    // 1 from the moment a command is posted until the Z80 writes its acknowledge port. It is a
    // flag and not a count, so two commands posted before an acknowledgement are both cleared by
    // one write.
    u8 cmd_pending = 0;
} board;

// construct_board installs this for every machine here. The struct comes first and then its field,
// so a field added to board has to be named in the call as well.
void aerofgt_machine_start() { start_state("aerofgt", board, board.cmd_pending); }

// --- The sound command --------------------------------------------------------------------------

constexpr SoundCommand aerofgt_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// Both soundlatch handlers end here, so a board differs only in the byte lane that its command
// arrives on.
void post_command(u8 data) {
    // The flag goes up before command_w pulses the NMI. In the other order, an acknowledgement
    // that came straight after the NMI would be overwritten by this 1, and a 68000 polling the
    // flag would go on seeing a command that was already taken.
    board.cmd_pending = 1;
    command_w<aerofgt_command>(0, data);
}

// For boards whose latch hangs on the low half of the data bus: a word write of 0x1234 posts 0x34.
// A byte write to the high half alone must neither raise the flag nor pulse the NMI, hence the
// test of the mask.
void aerofgt_soundlatch_lo_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) post_command(low_byte(data));
}

// The same latch on the high half of the bus, as turbofrc_map and aerofgtb_map have it: a word
// write of 0x1234 posts 0x12, and a write to the low half alone does nothing.
void aerofgt_soundlatch_hi_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) post_command(high_byte(data));
}

// The flag reads as a whole word, 0 or 1, so it shows in bit 0 and bits 1-15 read 0. Reading it
// does not clear it.
u16 aerofgt_cmd_pending_r(u32, u16) { return board.cmd_pending; }
// The write itself is the acknowledgement and its value is ignored. Reading the command from the
// latch leaves the flag up, so the Z80 has to make this write too.
void aerofgt_cmd_ack_w(u32, u8) { board.cmd_pending = 0; }

// Only bits 0 and 1 count: data 5 selects bank 1, at 0x18000, and data 3 selects 0x28000-0x2ffff,
// the last 32 KB of the 0x30000-byte region. Bank number 1 in the call is the HANDLER_BANK1 that
// sound_map places at 0x8000.
void aerofgt_z80_bank_w(u32, u8 data) {
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + (data & 3u) * 0x8000);
}

void aerofgt_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- The 68000's maps ---------------------------------------------------------------------------

constexpr auto palette_w = WriteHandler<u16>{paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16};

// clang-format off
constexpr MapRow<u16> pspikes_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,           HANDLER_RAM},
    {0x200000, 0x203fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[0]}},
    {0xff8000, 0xff8fff, HANDLER_RAM,           {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0xffc000, 0xffc3ff, {},                    {HANDLER_RAM, &aerofgt_sprite_table}},
    {0xffd000, 0xffdfff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_raster_ram}},
    {0xffe000, 0xffefff, HANDLER_RAM,           palette_w},
    {0xfff000, 0xfff001, in_port_0_word_r,      pspikes_colorbank_w},
    {0xfff002, 0xfff003, in_port_1_word_r,      pspikes_tilebank_w},
    {0xfff004, 0xfff005, in_port_2_word_r,      aerofgt_scroll_ay_w},
    {0xfff006, 0xfff007, aerofgt_cmd_pending_r, aerofgt_soundlatch_lo_w},
};

// The addresses take five digits because karatblz_machine wraps this map with a width of 20 bits.
// One address may serve two unrelated registers: 0xff006 reads port 3 but writes the sound
// command, and 0xff00a reads the pending flag but writes a scroll. Ports 0-4 must keep the order
// of karatblz_ports.
constexpr MapRow<u16> karatblz_map[] = {
    {0x00000, 0x7ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x80000, 0x81fff, HANDLER_RAM,           {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0x82000, 0x83fff, HANDLER_RAM,           {aerofgt_layer_b_w, &aerofgt_layer_b_ram}},
    {0xa0000, 0xaffff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[0]}},
    {0xb0000, 0xbffff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[1]}},
    {0xc0000, 0xcffff, HANDLER_RAM,           HANDLER_RAM},
    {0xf8000, 0xfbfff, HANDLER_RAM,           HANDLER_RAM},
    {0xfc000, 0xfc7ff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_table}},
    {0xfe000, 0xfe7ff, HANDLER_RAM,           palette_w},
    {0xff000, 0xff001, in_port_0_word_r,      {}},
    {0xff002, 0xff003, in_port_1_word_r,      karatblz_tilebank_w},
    {0xff004, 0xff005, in_port_2_word_r,      {}},
    {0xff006, 0xff007, in_port_3_word_r,      aerofgt_soundlatch_lo_w},
    {0xff008, 0xff009, in_port_4_word_r,      aerofgt_scroll_ax_w},
    {0xff00a, 0xff00b, aerofgt_cmd_pending_r, aerofgt_scroll_ay_w},
    {0xff00c, 0xff00d, {},                    aerofgt_scroll_bx_w},
    {0xff00e, 0xff00f, {},                    aerofgt_scroll_by_w},
};

// No row reads the pending flag, so this 68000 posts commands without being able to wait for the
// Z80; the flag still rises and falls. There is no row for aerofgt_sprite_lookup either, and
// spinlbrk_roms carries a GFX5 region that the other sets lack.
constexpr MapRow<u16> spinlbrk_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM,      {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0x082000, 0x082fff, HANDLER_RAM,      {aerofgt_layer_b_w, &aerofgt_layer_b_ram}},
    {0xff8000, 0xffbfff, HANDLER_RAM,      HANDLER_RAM},
    {0xffc000, 0xffc7ff, HANDLER_RAM,      {HANDLER_RAM, &aerofgt_sprite_table}},
    {0xffd000, 0xffd1ff, HANDLER_RAM,      {HANDLER_RAM, &aerofgt_raster_ram}},
    {0xffe000, 0xffe7ff, HANDLER_RAM,      palette_w},
    {0xfff000, 0xfff001, in_port_0_word_r, spinlbrk_tilebank_w},
    {0xfff002, 0xfff003, in_port_1_word_r, aerofgt_scroll_bx_w},
    {0xfff004, 0xfff005, in_port_2_word_r, {}},
    {0xfff006, 0xfff007, {},               aerofgt_soundlatch_lo_w},
};

// Two rows start at 0xff008: the read side covers one word and the write side two, so they are
// kept apart, each with its other side empty. The sound command is on the high byte here. The ROM
// row spans 0xc0000 bytes, the length that turbofrc_roms fills with two ROMs.
constexpr MapRow<u16> turbofrc_map[] = {
    {0x00000, 0xbffff, HANDLER_ROM,           HANDLER_ROM},
    {0xc0000, 0xcffff, HANDLER_RAM,           HANDLER_RAM},
    {0xd0000, 0xd1fff, HANDLER_RAM,           {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0xd2000, 0xd3fff, HANDLER_RAM,           {aerofgt_layer_b_w, &aerofgt_layer_b_ram}},
    {0xe0000, 0xe3fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[0]}},
    {0xe4000, 0xe7fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[1]}},
    {0xf8000, 0xfbfff, HANDLER_RAM,           HANDLER_RAM},
    {0xfc000, 0xfc7ff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_table}},
    {0xfd000, 0xfdfff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_raster_ram}},
    {0xfe000, 0xfe7ff, HANDLER_RAM,           palette_w},
    {0xff000, 0xff001, in_port_0_word_r,      {}},
    {0xff002, 0xff003, in_port_1_word_r,      aerofgt_scroll_ay_w},
    {0xff004, 0xff005, in_port_2_word_r,      aerofgt_scroll_bx_w},
    {0xff006, 0xff007, aerofgt_cmd_pending_r, aerofgt_scroll_by_w},
    {0xff008, 0xff009, in_port_3_word_r,      {}},
    {0xff008, 0xff00b, {},                    turbofrc_tilebank_w},
    {0xff00c, 0xff00d, {},                    HANDLER_NOP},
    {0xff00e, 0xff00f, {},                    aerofgt_soundlatch_hi_w},
};

// The registers are turbofrc_map's moved down by 0x1000, so that port 1 and layer A's y scroll go
// from 0xff002 to 0xfe002. The palette and raster RAM change places around them: the palette is at
// 0xfd000, and raster RAM at 0xff000, where the other board has its registers.
constexpr MapRow<u16> aerofgtb_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x0c0000, 0x0cffff, HANDLER_RAM,           HANDLER_RAM},
    {0x0d0000, 0x0d1fff, HANDLER_RAM,           {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0x0d2000, 0x0d3fff, HANDLER_RAM,           {aerofgt_layer_b_w, &aerofgt_layer_b_ram}},
    {0x0e0000, 0x0e3fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[0]}},
    {0x0e4000, 0x0e7fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[1]}},
    {0x0f8000, 0x0fbfff, HANDLER_RAM,           HANDLER_RAM},
    {0x0fc000, 0x0fc7ff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_table}},
    {0x0fd000, 0x0fd7ff, HANDLER_RAM,           palette_w},
    {0x0fe000, 0x0fe001, in_port_0_word_r,      {}},
    {0x0fe002, 0x0fe003, in_port_1_word_r,      aerofgt_scroll_ay_w},
    {0x0fe004, 0x0fe005, in_port_2_word_r,      aerofgt_scroll_bx_w},
    {0x0fe006, 0x0fe007, aerofgt_cmd_pending_r, aerofgt_scroll_by_w},
    {0x0fe008, 0x0fe009, in_port_3_word_r,      {}},
    {0x0fe008, 0x0fe00b, {},                    turbofrc_tilebank_w},
    {0x0fe00e, 0x0fe00f, {},                    aerofgt_soundlatch_hi_w},
    {0x0ff000, 0x0fffff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_raster_ram}},
};

// The registers lie at the top of the address space, and unlike turbofrc_map this one maps no x
// scroll register, just a y scroll for each layer. The sprite table is 0x2000 bytes against 0x800
// on the Turbo Force board. Port 5, the last bank of switches, is read at 0xffffae, beyond the
// pending flag.
constexpr MapRow<u16> aerofgt_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x1a0000, 0x1a07ff, HANDLER_RAM,           palette_w},
    {0x1b0000, 0x1b07ff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_raster_ram}},
    {0x1b0800, 0x1b0801, HANDLER_NOP,           HANDLER_NOP},
    {0x1b0ff0, 0x1b0fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1b2000, 0x1b3fff, HANDLER_RAM,           {aerofgt_layer_a_w, &aerofgt_layer_a_ram}},
    {0x1b4000, 0x1b5fff, HANDLER_RAM,           {aerofgt_layer_b_w, &aerofgt_layer_b_ram}},
    {0x1c0000, 0x1c3fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[0]}},
    {0x1c4000, 0x1c7fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_lookup[1]}},
    {0x1d0000, 0x1d1fff, HANDLER_RAM,           {HANDLER_RAM, &aerofgt_sprite_table}},
    {0xfef000, 0xffefff, HANDLER_RAM,           HANDLER_RAM},
    {0xffff80, 0xffff87, {},                    aerofgt_tilebank_w},
    {0xffff88, 0xffff89, {},                    aerofgt_scroll_ay_w},
    {0xffff90, 0xffff91, {},                    aerofgt_scroll_by_w},
    {0xffffa0, 0xffffa1, in_port_0_word_r,      {}},
    {0xffffa2, 0xffffa3, in_port_1_word_r,      {}},
    {0xffffa4, 0xffffa5, in_port_2_word_r,      {}},
    {0xffffa6, 0xffffa7, in_port_3_word_r,      {}},
    {0xffffa8, 0xffffa9, in_port_4_word_r,      {}},
    {0xffffac, 0xffffad, aerofgt_cmd_pending_r, HANDLER_NOP},
    {0xffffae, 0xffffaf, in_port_5_word_r,      {}},
    {0xffffc0, 0xffffc1, {},                    aerofgt_soundlatch_lo_w},
};

// --- The Z80's ----------------------------------------------------------------------------------

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, HANDLER_NOP},
};

// Port 0x14 does both halves of the handshake: a read takes the command and a write acknowledges
// it. The four machines from pspikes to turbofrc use these ports.
constexpr MapRow<u8> turbofrc_sound_io[] = {
    {0x00, 0x00, {},                   aerofgt_z80_bank_w},
    {0x14, 0x14, sound_latch_r,        aerofgt_cmd_ack_w},
    {0x18, 0x18, YM2610_status_a_0_r,  YM2610_select_a_0_w},
    {0x19, 0x19, {},                   YM2610_data_a_0_w},
    {0x1a, 0x1a, YM2610_status_b_0_r,  YM2610_select_b_0_w},
    {0x1b, 0x1b, {},                   YM2610_data_b_0_w},
};

// Here the handshake is split, with the command read at 0x0c and acknowledged at 0x08.
// aerofgtb_machine uses these ports too, although its 68000 side resembles the Turbo Force board.
constexpr MapRow<u8> aerofgt_sound_io[] = {
    {0x00, 0x00, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x01, 0x01, {},                  YM2610_data_a_0_w},
    {0x02, 0x02, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x03, 0x03, {},                  YM2610_data_b_0_w},
    {0x04, 0x04, {},                  aerofgt_z80_bank_w},
    {0x08, 0x08, {},                  aerofgt_cmd_ack_w},
    {0x0c, 0x0c, sound_latch_r,       {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout aerofgt_tile8_layout = nibble_layout(8, 8, LeftNibble::low);

// Within each 16 bits the second byte's two pixels come before the first's: the offsets run 8, 12,
// 0, 4, then 24, 28, 16, 20. A row takes 32 bits and a tile 256 bits, or 32 bytes, so the
// 0x100000-byte region holds 32768 tiles.
constexpr GraphicsLayout aerofgt_tile8b_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 4,
                                               .plane_offset = {0, 1, 2, 3},
                                               .x_offset = BitOffsets{8, 12, 0, 4}.repeated(2, 16),
                                               .y_offset = steps(0, 8, 32),
                                               .element_increment = 256};

// Bit offsets of four pixels in a 16-bit group, last nibble first. The aerofgtb sprites go through
// the same vsystem_halves_layout as the others and differ in this order alone.
constexpr u32 nibbles_down[4] = {12, 8, 4, 0};
constexpr GraphicsLayout aerofgt_sprite_layout = vsystem_halves_layout(vsystem_nibble_pairs);
constexpr GraphicsLayout aerofgtb_sprite_layout = vsystem_halves_layout(nibbles_down);

// The byte order is that of the 8x8 tiles above, with the group of four offsets repeated four
// times to make 16 pixels. A row is 64 bits and a sprite 1024 bits, or 128 bytes, so each
// 0x100000-byte region holds 8192 sprites.
constexpr GraphicsLayout aerofgt_sprite16_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{8, 12, 0, 4}.repeated(4, 16),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The last two numbers are the first colour and the count of colour codes. At 4 bits a pixel a
// code spans 16 colours, so 64 codes take 1024: tiles use 0-1023 and sprites 1024-2047, which
// fills the 2048 colours that pspikes_machine asks for.
constexpr GraphicsDecodeEntry pspikes_graphics[] = {
    {REGION_TYPE_GFX1, 0, &aerofgt_tile8_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &aerofgt_sprite_layout, 1024, 64},
};

// Four sets of 16 codes by 16 colours take 256 each, starting at 0, 256, 512 and 768, and together
// fill a palette of 1024. The two tile sets come first and the two sprite sets after them.
constexpr GraphicsDecodeEntry turbofrc_graphics[] = {
    {REGION_TYPE_GFX1, 0, &aerofgt_tile8_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &aerofgt_tile8_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &aerofgt_sprite_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &aerofgt_sprite_layout, 768, 16},
};

constexpr GraphicsDecodeEntry aerofgtb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &aerofgt_tile8_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &aerofgt_tile8_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &aerofgtb_sprite_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &aerofgtb_sprite_layout, 768, 16},
};

// One tile region is decoded twice, so that each set has its own 256 colours over the same
// pictures. This also keeps the sprites at sets 2 and 3, as in turbofrc_graphics, though their
// ROMs are in regions GFX2 and GFX3.
constexpr GraphicsDecodeEntry aerofgt_graphics[] = {
    {REGION_TYPE_GFX1, 0, &aerofgt_tile8b_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &aerofgt_tile8b_layout, 256, 16},
    {REGION_TYPE_GFX2, 0, &aerofgt_sprite16_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &aerofgt_sprite16_layout, 768, 16},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2610Interface aerofgt_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {aerofgt_ym_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND2},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// What every machine shares; each gives its own maps, screen and video.
void construct_board(MachineDescription& md, const AddressMap& map, const AddressMap& sound_io,
                     int vblank_microseconds, Rectangle visible, int colors) {
    // The main CPU has to be added first, since sound_cpu counts on the Z80 being the second. Its
    // vertical blank interrupt is level 1 on all the boards.
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(map).vblank_irq(gen_irq1_hold);
    // The Z80 gets no interrupt from the video: it is driven by the command NMI and the YM2610's
    // line. sound_map is common to all, and the boards differ in their I/O ports alone.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = aerofgt_machine_start;
    mdesc_set_timing(md, 60, vblank_microseconds);
    // The visible area gives first and last x, then first and last y, both ends included: {4, 355,
    // 0, 239} is 352 by 240. It has to lie within the 512 by 256 bitmap.
    mdesc_set_screen(md, 512, 256, visible);
    // The count has to match both the palette RAM in the map and the graphics table. A colour is
    // one word, so pspikes_map's 0x1000 bytes hold 2048 and the 0x800 bytes of the others hold
    // 1024.
    mdesc_set_palette(md, colors);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", aerofgt_ym2610);
}

void pspikes_machine(MachineDescription& md) {
    construct_board(md, pspikes_map, turbofrc_sound_io, 0, {4, 355, 0, 239}, 2048);
    md.gfx_decode_list = pspikes_graphics;
    mdesc_set_video(md, pspikes_vstart, pspikes_vupdate);
}

void karatblz_machine(MachineDescription& md) {
    // The 20 is the map's address width in bits, enough for karatblz_map's highest address,
    // 0xff00f. A row placed at 0x100000 or above would not fit it.
    construct_board(md, AddressMap(karatblz_map, 20), turbofrc_sound_io, 0, {8, 359, 0, 239}, 1024);
    md.gfx_decode_list = turbofrc_graphics;
    mdesc_set_video(md, karatblz_vstart, karatblz_vupdate);
}

void spinlbrk_machine(MachineDescription& md) {
    construct_board(md, spinlbrk_map, turbofrc_sound_io, 0, {8, 359, 0, 239}, 1024);
    md.gfx_decode_list = turbofrc_graphics;
    mdesc_set_video(md, spinlbrk_vstart, spinlbrk_vupdate);
}

void turbofrc_machine(MachineDescription& md) {
    construct_board(md, AddressMap(turbofrc_map, 20), turbofrc_sound_io, 0, {0, 351, 0, 239}, 1024);
    md.gfx_decode_list = turbofrc_graphics;
    mdesc_set_video(md, turbofrc_vstart, turbofrc_vupdate);
}

// A hybrid: the Turbo Force video routines and colour split, with the other Z80 port layout, a
// visible area of 320 by 224, and sprites whose nibbles run in another order.
void aerofgtb_machine(MachineDescription& md) {
    construct_board(md, aerofgtb_map, aerofgt_sound_io, 500, {12, 331, 0, 223}, 1024);
    md.gfx_decode_list = aerofgtb_graphics;
    mdesc_set_video(md, turbofrc_vstart, turbofrc_vupdate);
}

void aerofgt_machine(MachineDescription& md) {
    construct_board(md, aerofgt_map, aerofgt_sound_io, 400, {0, 319, 0, 223}, 1024);
    md.gfx_decode_list = aerofgt_graphics;
    // The start routine is shared with the Turbo Force board but the drawing routine is not, so a
    // change to turbofrc_vstart reaches three machines.
    mdesc_set_video(md, turbofrc_vstart, aerofgt_vupdate);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// The stick takes bits 0-3 and the masks begin at bit 4, so the two never overlap. N comes from
// the array: two buttons leave 0xc0 of the low byte free, three leave 0x80 and four fill it, and
// the port lists declare what is left as unused.
template <size_t N>
constexpr auto player(int number, const u16 (&button_masks)[N]) {
    return join(joystick_8way(number, stick), buttons(number, button_masks));
}

constexpr u16 two_buttons[] = {0x10, 0x20};
constexpr u16 three_buttons[] = {0x10, 0x20, 0x40};
constexpr u16 four_buttons[] = {0x10, 0x20, 0x40, 0x80};

// Four neighbouring bits: with at = 0x100 the coins are 0x100 and 0x200 and the starts 0x400 and
// 0x800. It relies on the input codes being consecutive, so that IPT_COIN3 + 1 is the fourth coin.
// The value of at may be 0x1000 at most, or the last shift falls out of 16 bits and the cast drops
// it.
constexpr auto coins_and_starts(u32 first_coin, u32 first_start, u16 at) {
    return join(active_low(at, first_coin), active_low(u16(at << 1), first_coin + 1),
                active_low(u16(at << 2), first_start), active_low(u16(at << 3), first_start + 1));
}

// Each use makes one whole 16-bit port, so the number and place of the banks in a list decide
// which in_port_N_word_r reads them.
constexpr auto dip_bank = port(unknown_switches<0xffff>());

// The switches of each board are known by name, not by their bits:
//   Power Spikes       Coin A, Coin B, Demo Sounds, Flip Screen, Service Mode, 1 Player Starting
//                      Score, 2 Players Starting Score, Difficulty, 2 Players Time per Credit
//   Karate Blazers     Coinage, 2 Coins to Start, 1 to Continue, Lives, Cabinet (2 Players,
//                      3 Players, 4 Players, 4 Players (Team)), Coin Slot, Service Mode,
//                      Difficulty, Freeze, Demo Sounds, Flip Screen
//   Spinal Breakers    Coin A, Coin B (in health packs a credit), Difficulty, Coin Slot, Flip
//                      Screen, Player Lever Check?, Service Mode, Health Pack (20 Hitpoints,
//                      32 Hitpoints)
//   Turbo Force        Coinage, 2 Coins to Start, 1 to Continue, Coin Slot, Max Players, Demo
//                      Sounds, Service Mode, Flip Screen, Lives
//   Aero Fighters      Coin Slot, Coin A, Coin B, 2 Coins to Start, 1 to Continue, Flip Screen,
//                      Demo Sounds, Difficulty, Lives, Bonus Life, Service Mode, Country (on the
//                      Turbo Force board Japan, Taiwan; on its own Any, USA, Korea, Hong Kong,
//                      Taiwan, in the last bank)
// clang-format off
constexpr auto pspikes_ports = join(
    port(player(2, three_buttons), active_low(0x80, IPT_UNUSED),
         coins_and_starts(IPT_COIN1, IPT_START1, 0x100),
         active_low(0x3000, IPT_UNUSED), active_low(0x4000, IPT_COIN3), active_low(0x8000, IPT_UNUSED)),
    port(player(1, three_buttons), active_low(0xff80, IPT_UNUSED)),
    dip_bank);

// The players' ports are 0-3 and the switches port 4, the order in which karatblz_map reads them
// from 0xff000 to 0xff008. Ports 0 and 2 carry the coins and starts for players 1-2 and 3-4.
constexpr auto karatblz_ports = join(
    port(player(1, four_buttons), coins_and_starts(IPT_COIN1, IPT_START1, 0x100),
         active_low(0x1000, IPT_SERVICE1), active_low(0xe000, IPT_UNUSED)),
    port(player(2, four_buttons), active_low(0xff00, IPT_UNUSED)),
    port(player(3, four_buttons), coins_and_starts(IPT_COIN3, IPT_START3, 0x100),
         active_low(0x1000, IPT_SERVICE2), active_low(0xe000, IPT_UNUSED)),
    port(player(4, four_buttons), active_low(0xff00, IPT_UNUSED)),
    dip_bank);

constexpr auto spinlbrk_ports = join(
    port(player(1, three_buttons), active_low(0x80, IPT_UNUSED),
         coins_and_starts(IPT_COIN1, IPT_START1, 0x100),
         active_low(0x1000, IPT_SERVICE1), active_low(0xe000, IPT_UNUSED)),
    port(player(2, three_buttons), active_low(0xff80, IPT_UNUSED)),
    dip_bank);

// The third player comes after the switches because turbofrc_map reads port 3 at 0xff008; moving
// it next to the other players would exchange the two reads. Its start button sits in bit 7 of its
// own port, not with the other starts.
constexpr auto turbofrc_ports = join(
    port(player(1, two_buttons), active_low(0xc0, IPT_UNUSED),
         coins_and_starts(IPT_COIN1, IPT_START1, 0x100), service_switch(0x1000),
         active_low(0x2000, IPT_TILT), active_low(0x4000, IPT_COIN4), active_low(0x8000, IPT_COIN3)),
    port(player(2, two_buttons), active_low(0xffc0, IPT_UNUSED)),
    dip_bank,
    port(player(3, two_buttons), active_low(0x40, IPT_UNUSED), active_low(0x80, IPT_START3),
         active_low(0xff00, IPT_UNUSED)));

// Port 3 is a second bank of switches here, where the Turbo Force list has its third player.
constexpr auto aerofgtb_ports = join(
    port(player(1, two_buttons), active_low(0xc0, IPT_UNUSED),
         coins_and_starts(IPT_COIN1, IPT_START1, 0x100), active_low(0x1000, IPT_COIN3),
         active_low(0xe000, IPT_UNUSED)),
    port(player(2, two_buttons), active_low(0xffc0, IPT_UNUSED)),
    dip_bank, dip_bank);

// The coins have a port of their own and sit in its low byte, hence 0x01 as the first bit. The
// three banks are ports 3, 4 and 5, read at 0xffffa6, 0xffffa8 and 0xffffae.
constexpr auto aerofgt_ports = join(
    port(player(1, two_buttons), active_low(0xffc0, IPT_UNUSED)),
    port(player(2, two_buttons), active_low(0xffc0, IPT_UNUSED)),
    port(coins_and_starts(IPT_COIN1, IPT_START1, 0x01), active_low(0x30, IPT_UNUSED),
         active_low(0x40, IPT_COIN3), active_low(0xff80, IPT_UNUSED)),
    dip_bank, dip_bank, dip_bank);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The Z80's 128 KB, once at 0 and again from its first bank on.
constexpr auto sound_program = join(rom_region(REGION_TYPE_CPU2, 0x30000), rom_load("", 0, 0x20000),
                                    rom_reload(0x10000, 0x20000));

// For a program held in a single ROM whose bytes are the other way round in each word. The region
// is exactly as long as the ROM, so length has to reach the end of the map's ROM row.
constexpr auto swapped_program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_load("", 0, length, swapped_bytes));
}

// For a program split over two ROMs that supply alternate bytes, each holding half of length:
// 0x80000 means two of 0x40000.
constexpr auto paired_program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

// The regions are disposable by default, as the pictures are needed only until they are decoded.
// Passing 0 keeps a region in memory for use while the game runs, as spinlbrk_roms does for GFX5.
constexpr auto graphics(int region, u32 length, u32 flags = REGIONFLAG_DISPOSE) {
    return rom_image(region, "", length, flags);
}

// The regions must agree with aerofgt_ym2610: SOUND1 holds the delta-T samples and SOUND2 the
// ADPCM-A ones.
constexpr auto samples =
    join(rom_image(REGION_TYPE_SOUND1, "", 0x40000), rom_image(REGION_TYPE_SOUND2, "", 0x100000));

constexpr auto pspikes_roms =
    unnamed(join(swapped_program(0x40000), sound_program, graphics(REGION_TYPE_GFX1, 0x80000),
                 graphics(REGION_TYPE_GFX2, 0x100000), samples));

constexpr auto four_sets(u32 tiles, u32 sprites) {
    return join(graphics(REGION_TYPE_GFX1, tiles), graphics(REGION_TYPE_GFX2, tiles),
                graphics(REGION_TYPE_GFX3, sprites), graphics(REGION_TYPE_GFX4, sprites));
}

constexpr auto karatblz_roms =
    unnamed(join(paired_program(0x80000), sound_program, four_sets(0x80000, 0x100000), samples));

// The sound ROMs differ from sound_program: 32 KB at 0 for the fixed part and 64 KB at 0x10000 for
// the banks. That fills banks 0 and 1, up to 0x1ffff, of the four that aerofgt_z80_bank_w can
// select.
constexpr auto spinlbrk_roms =
    unnamed(join(paired_program(0x40000), rom_region(REGION_TYPE_CPU2, 0x30000),
                 rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x10000),
                 four_sets(0x80000, 0x100000), graphics(REGION_TYPE_GFX5, 0x24000, 0), samples));

// The program is two ROMs of 0x80000 and 0x40000 bytes, so swapped_program, which loads a single
// one, does not serve. The second starts where the first ends and the pair fills the region.
constexpr auto turbofrc_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0xc0000), rom_load("", 0, 0x80000, swapped_bytes),
                 rom_load("", 0x80000, 0x40000, swapped_bytes), sound_program,
                 four_sets(0x100000, 0x100000), samples));

constexpr auto aerofgtb_roms =
    unnamed(join(paired_program(0x80000), sound_program, four_sets(0x100000, 0x100000), samples));

// There is one tile region for both layers, so the sprites move up to GFX2 and GFX3, and four_sets
// cannot be used. aerofgt_graphics names the same regions.
constexpr auto aerofgt_roms = unnamed(
    join(swapped_program(0x80000), sound_program, graphics(REGION_TYPE_GFX1, 0x100000),
         graphics(REGION_TYPE_GFX2, 0x100000), graphics(REGION_TYPE_GFX3, 0x100000), samples));

// --- The games ----------------------------------------------------------------------------------

constexpr auto video_system = "Video System Co.";
constexpr u32 upright = GAMEFLAG_NO_COCKTAIL;
constexpr u32 rotated = ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord pspikes{
    "pspikes",     "",           "1991", "Power Spikes (Korea)", video_system, pspikes_machine,
    pspikes_ports, pspikes_roms, upright};
constexpr GameRecord karatblz{"karatblz",     "",
                              "1991",         "Karate Blazers (World?)",
                              video_system,   karatblz_machine,
                              karatblz_ports, karatblz_roms,
                              upright};
constexpr GameRecord spinlbrk{"spinlbrk",
                              "",
                              "1990",
                              "Spinal Breakers (World)",
                              "V-System Co.",
                              spinlbrk_machine,
                              spinlbrk_ports,
                              spinlbrk_roms,
                              upright | GAMEFLAG_IMPERFECT_SOUND};
// The parent of the Turbo Force hardware sets as well. Those clones replace machine, inputs and
// ROMs together, because each map fixes the order of its ports and each graphics table the regions
// it decodes; replacing one alone would mismatch them.
constexpr GameRecord aerofgt{"aerofgt",       "",           "1992",
                             "Aero Fighters", video_system, aerofgt_machine,
                             aerofgt_ports,   aerofgt_roms, rotated};

// clang-format off
constexpr GameRecord games[] = {
    pspikes,
    clone_of(pspikes, "svolly91", "Super Volley '91 (Japan)"),
    karatblz,
    clone_of(karatblz, "karatblu", "Karate Blazers (US)"),
    spinlbrk,
    clone_of(spinlbrk, "spinlbru", "Spinal Breakers (US)"),
    clone_of(spinlbrk, "spinlbrj", "Spinal Breakers (Japan)"),
    {"turbofrc", "", "1991", "Turbo Force", video_system,
     turbofrc_machine, turbofrc_ports, turbofrc_roms, rotated},
    aerofgt,
    clone_of(aerofgt, "aerofgtb", "Aero Fighters (Turbo Force hardware set 1)",
             {.construct_fn = aerofgtb_machine, .input_port_list = aerofgtb_ports,
              .rom_list = aerofgtb_roms}),
    clone_of(aerofgt, "aerofgtc", "Aero Fighters (Turbo Force hardware set 2)",
             {.construct_fn = aerofgtb_machine, .input_port_list = aerofgtb_ports,
              .rom_list = aerofgtb_roms}),
    clone_of(aerofgt, "sonicwi", "Sonic Wings (Japan)",
             {.construct_fn = aerofgtb_machine, .input_port_list = aerofgtb_ports,
              .rom_list = aerofgtb_roms}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file in C++ unless declared extern,
// so without the word other files could not link to the table. It also has to stand outside the
// unnamed namespace.
extern const GameTable aerofgt_games{games};

}  // namespace vesk
