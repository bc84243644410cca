// The Irem M72 boards and their direct descendants: a V30, the two-layer video of m72_video.cpp,
// and a Z80 with a YM2151 and a sample DAC. On the early boards the Z80 has no ROM: the V30 holds
// it in reset, writes its program into its 64 KB of RAM through a window, and lets it go. Samples
// start either from the V30, which writes a sample number to port 0xc0, or on the later boards from
// the Z80 itself through its sample address register.
#include "audio/fm/ym2151.h"
#include "audio/pcm/dac.h"
#include "drivers/driver.h"
#include "drivers/irem/m72_audio.h"
#include "drivers/irem/m72_video.h"

namespace vesk {
namespace {

// The V30's clock; sound_clock below drives both the Z80 and the YM2151.
constexpr int main_clock = 16'000'000;
constexpr int sound_clock = 3'579'545;

// The indices follow input ports 6 to 9: player 1's X and Y, then player 2's X and Y.
struct {
    u16 trackball[4]{};  // what each of Pound for Pound's axes last read
    u16 delta[4]{};      // and how far each had moved then
} board;

// The boards derived from construct_rtype all start here, so the trackball state is registered for
// them too, although poundfor_trackball_r is its one user.
void machine_start_m72() {
    m72_audio_start();
    start_state("m72", board, board.trackball, board.delta);
}

// The interrupt number of the frame: the raster line's is 2 more.
template <int IrqBase>
void machine_init() {
    // The base is a template argument because the reset hook is a function without parameters. A
    // base of 0x20 gives 0x20 for the frame and 0x22 for the raster line.
    m72_set_irq_base(IrqBase);
    m72_init_sound();
}

// The Z80's RAM, which the early boards' V30 fills with the sound program.
u8 m72_soundram_r(u32 offset) { return wrapped(region_bytes(REGION_TYPE_CPU2), offset); }
// Writes go into the sound CPU's own region, which its map covers as RAM, so the Z80 sees them at
// once. The window spans the full 64 KB: 0xe1234 on the V30 is 0x1234 on the Z80.
void m72_soundram_w(u32 offset, u8 data) { wrapped(region_bytes(REGION_TYPE_CPU2), offset) = data; }

// The sample number indexes the game's table of start offsets; a number past it is ignored.
template <auto& Starts>
void m72_sample_trigger_w(u32, u8 data) {
    // Battle Chopper's table has six entries, so 5 starts at 0x9310 and 6 leaves the address as it
    // was.
    if (data < std::size(Starts)) m72_set_sample_address(Starts[data]);
}

// Pound for Pound's trackballs: a read of the first port takes the movement of all four axes
// since the last, which the eight ports then give a byte at a time.
u8 poundfor_trackball_r(u32 offset) {
    // Offset 0 has to be read first. The other seven offsets return bytes of the movement stored
    // then, which keeps low and high bytes from belonging to different moments.
    if (offset == 0) {
        for (int axis = 0; axis < 4; ++axis) {
            const u16 now = input_port_read(6 + axis);
            // The subtraction wraps in 16 bits, so a counter passing its end still gives the true
            // distance: from 0xfffe to 0x0003 is 5, and back again is 0xfffb, or -5.
            board.delta[axis] = u16(now - board.trackball[axis]);
            board.trackball[axis] = now;
        }
    }
    // Five bits remain of the high byte, making a signed movement of 13 bits: -5 is sent as 0xfb
    // and 0x1b. The three bits above them are free for buttons.
    const auto high = [](u16 value) { return u8(value >> 8 & 0x1f); };
    switch (offset & 7) {
    case 0: return u8(board.delta[0]);
    case 1: return u8(board.delta[2]);
    // The top three bits come from the player's switch port, where poundfor_player puts the two
    // buttons on bits 5 and 6.
    case 2: return high(board.delta[0]) | (input_port_read(0) & 0xe0);
    case 3: return high(board.delta[2]) | (input_port_read(1) & 0xe0);
    case 4: return u8(board.delta[1]);
    case 5: return u8(board.delta[3]);
    case 6: return high(board.delta[1]);
    default: return high(board.delta[3]);
    }
}

// --- The main CPU's maps ------------------------------------------------------------------------

// clang-format off
// The top of the 1 MB space, where the V30 starts, shows the program's last pair of ROMs again.
constexpr MapRow<u8> top_rom[] = {{0xf0000, 0xfffff, HANDLER_ROM, HANDLER_ROM}};

// The boards that share this 512 KB program area differ in where their 16 KB of work RAM lies, so
// its address is the parameter.
template <u32 Ram>
constexpr MapRow<u8> program_rows[] = {
    {0x00000, 0x7ffff, HANDLER_ROM, HANDLER_ROM},
    {Ram, Ram + 0x3fff, HANDLER_RAM, HANDLER_RAM},
};

// Palettes take 0xc00 bytes and tile RAMs 0x4000 from the given addresses; sprite RAM is at
// 0xc0000 throughout. The writes to palettes and tiles go through handlers of the video code,
// while sprite RAM is written directly.
template <u32 Palette1, u32 Palette2, u32 Videoram1, u32 Videoram2>
constexpr MapRow<u8> video_rows[] = {
    {Palette1, Palette1 + 0xbff, m72_palette1_r, {m72_palette1_w, &m72_paletteram1}},
    {Palette2, Palette2 + 0xbff, m72_palette2_r, {m72_palette2_w, &m72_paletteram2}},
    {Videoram1, Videoram1 + 0x3fff, HANDLER_RAM, {m72_videoram1_w, &m72_videoram1}},
    {Videoram2, Videoram2 + 0x3fff, HANDLER_RAM, {m72_videoram2_w, &m72_videoram2}},
    {0xc0000, 0xc03ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// Joined just to the maps of boards whose sound program is loaded by the V30.
constexpr MapRow<u8> sound_window[] = {{0xe0000, 0xeffff, m72_soundram_r, m72_soundram_w}};

// The later boards map the sprite DMA and the raster line in memory.
constexpr MapRow<u8> memory_controls[] = {
    {0xb0000, 0xb0001, {}, m72_irq_line_w},
    {0xbc000, 0xbc001, {}, m72_dma_w},
};

// The word is stored and no handler acts on the write.
constexpr MapRow<u8> latch_word[] = {{0xb0ffe, 0xb0fff, {}, HANDLER_RAM}};

// R-Type's program is half as long, and its RAM lies behind it.
constexpr MapRow<u8> rtype_program[] = {
    {0x00000, 0x3ffff, HANDLER_ROM, HANDLER_ROM},
    {0x40000, 0x43fff, HANDLER_RAM, HANDLER_RAM},
};

// The addresses that the early boards have in common, and hharry_map with them.
constexpr auto& m72_video = video_rows<0xc8000, 0xcc000, 0xd0000, 0xd8000>;

constexpr auto rtype_map = join_maps(rtype_program, m72_video, sound_window, top_rom);

// Used with RAM at 0xa0000, 0x80000 and 0x90000, none of which meets the video RAM from 0xc0000 up
// or the sound window.
template <u32 Ram>
constexpr auto m72_map = join_maps(program_rows<Ram>, m72_video, sound_window, top_rom);

// The work RAM stands at 0xe0000, where the early boards have the sound window; this board needs
// none, as its Z80 has a ROM. The second tile RAM follows directly on the first, which ends at
// 0xd3fff.
constexpr auto rtype2_map = join_maps(program_rows<0xe0000>, memory_controls,
                                      video_rows<0xc8000, 0xd8000, 0xd0000, 0xd4000>, top_rom);

// These rows do not fit video_rows: the second tile RAM is 64 KB long, and there are a second
// sprite RAM and a row scroll RAM. That tile RAM covers 0xb0000 to 0xbffff, the place of
// memory_controls on other boards, so the raster line is at 0xe0000 and the DMA at 0xec000.
constexpr MapRow<u8> majtitle_rows[] = {
    {0xa0000, 0xa03ff, HANDLER_RAM, {HANDLER_RAM, &majtitle_rowscrollram}},
    {0xa4000, 0xa4bff, m72_palette2_r, {m72_palette2_w, &m72_paletteram2}},
    {0xac000, 0xaffff, HANDLER_RAM, {m72_videoram1_w, &m72_videoram1}},
    {0xb0000, 0xbffff, HANDLER_RAM, {m72_videoram2_w, &m72_videoram2}},
    {0xc0000, 0xc03ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xc8000, 0xc83ff, HANDLER_RAM, {HANDLER_RAM, &majtitle_spriteram2}},
    {0xcc000, 0xccbff, m72_palette1_r, {m72_palette1_w, &m72_paletteram1}},
    {0xe0000, 0xe0001, {}, m72_irq_line_w},
    {0xe4000, 0xe4001, {}, HANDLER_RAM},
    {0xec000, 0xec001, {}, m72_dma_w},
};

constexpr auto majtitle_map = join_maps(program_rows<0xd0000>, majtitle_rows, top_rom);

// There is no memory_controls here, so the board has to be given ports that include port_controls,
// as construct_hharry does.
constexpr auto hharry_map = join_maps(program_rows<0xa0000>, latch_word, m72_video, top_rom);

// With the DMA and raster line in memory, this goes with rtype2_ports, which construct_hharryu
// inherits.
constexpr auto hharryu_map =
    join_maps(program_rows<0xe0000>, memory_controls, latch_word,
              video_rows<0xa0000, 0xa8000, 0xd0000, 0xd4000>, top_rom);

// Writes to this word are accepted and dropped.
constexpr MapRow<u8> kengo_nop[] = {{0xb4000, 0xb4001, {}, HANDLER_NOP}};

// The tile RAMs begin at 0x80000, right after the program's last byte at 0x7ffff.
constexpr auto kengo_map = join_maps(program_rows<0xe0000>, memory_controls, kengo_nop,
                                     video_rows<0xa0000, 0xa8000, 0x80000, 0x84000>, top_rom);

// The main CPU's ports.
constexpr MapRow<u8> player_inputs[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
};

// Kept apart from player_inputs because Pound for Pound reads its players through the trackball
// ports. In m72_inputs port 2 holds the coins and start buttons, and ports 4 and 5 are switches.
constexpr MapRow<u8> other_inputs[] = {
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
    {0x04, 0x04, in_port_4_r, {}},
    {0x05, 0x05, in_port_5_r, {}},
};

// The handler of port 2 is the part that varies: m72_port02_w on the boards whose V30 loads the
// sound program, rtype2_port02_w on those with a sound ROM.
template <auto& Port02>
constexpr MapRow<u8> control_rows[] = {
    {0x00, 0x01, {}, m72_sound_command_w},
    {0x02, 0x03, {}, Port02},
};

// For the boards that do not map these two controls in memory; a board should get them from one
// place or the other.
constexpr MapRow<u8> port_controls[] = {
    {0x04, 0x05, {}, m72_dma_w},
    {0x06, 0x07, {}, m72_irq_line_w},
};

// Writes here are dropped without effect.
constexpr MapRow<u8> unused_ports[] = {{0x40, 0x43, {}, HANDLER_NOP}};

constexpr MapRow<u8> scroll_rows[] = {
    {0x80, 0x81, {}, m72_scrolly1_w},
    {0x82, 0x83, {}, m72_scrollx1_w},
    {0x84, 0x85, {}, m72_scrolly2_w},
    {0x86, 0x87, {}, m72_scrollx2_w},
};

constexpr MapRow<u8> majtitle_control[] = {{0x8e, 0x8f, {}, majtitle_gfx_ctrl_w}};
// Eight ports from 0x08, so the handler sees offsets 0 to 7. The buttons come with them, which is
// why poundfor_ports has no player_inputs.
constexpr MapRow<u8> trackballs[] = {{0x08, 0x0f, poundfor_trackball_r, {}}};

template <auto& Port02>
constexpr auto m72_ports = join_maps(player_inputs, other_inputs, control_rows<Port02>,
                                     port_controls, unused_ports, scroll_rows);

// No port_controls, because the maps used with these ports bring the DMA and the raster line in
// memory.
constexpr auto rtype2_ports = join_maps(player_inputs, other_inputs,
                                        control_rows<rtype2_port02_w>, unused_ports, scroll_rows);

// Adds one control to Major Title's ports; the DMA and raster line are among majtitle_rows.
constexpr auto majtitle_ports = join_maps(rtype2_ports, majtitle_control);

// The ports of rtype2_ports without the ignored writes at 0x40 to 0x43.
constexpr auto kengo_ports =
    join_maps(player_inputs, other_inputs, control_rows<rtype2_port02_w>, scroll_rows);

constexpr auto poundfor_ports = join_maps(other_inputs, trackballs, control_rows<rtype2_port02_w>,
                                          unused_ports, scroll_rows);
// clang-format on

// --- The sound CPU's ----------------------------------------------------------------------------

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// There is no port for the sample address: on these boards the V30 sets it through port 0xc0. The
// Z80 fetches a byte from port 0x84 and sends it to the DAC through 0x82.
constexpr MapRow<u8> sound_ports_early[] = {
    {0x00, 0x00, {}, YM2151_select_0_w}, {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x02, 0x02, sound_latch_r, {}},     {0x06, 0x06, {}, m72_sound_irq_ack_w},
    {0x82, 0x82, {}, m72_sample_w},      {0x84, 0x84, m72_sample_r, {}},
};

// Port 0x80 has two meanings: a read takes the sound command, a write sets part of the sample
// address. The interrupt acknowledge is at 0x83 here and at 0x06 on the early boards.
constexpr MapRow<u8> sound_ports_late[] = {
    {0x00, 0x00, {}, YM2151_select_0_w}, {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x80, 0x80, sound_latch_r, {}},     {0x80, 0x81, {}, m72_sample_addr_shift5_w},
    {0x82, 0x82, {}, m72_sample_w},      {0x83, 0x83, {}, m72_sound_irq_ack_w},
    {0x84, 0x84, m72_sample_r, {}},
};

// The command and the acknowledge share port 0x42, one for reading and one for writing. This list
// has no sample ports.
constexpr MapRow<u8> poundfor_sound_ports[] = {
    {0x40, 0x40, {}, YM2151_select_0_w},
    {0x41, 0x41, YM2151_status_0_r, YM2151_data_0_w},
    {0x42, 0x42, sound_latch_r, m72_sound_irq_ack_w},
};
// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

constexpr GraphicsDecodeEntry two_tile_sets[] = {
    {REGION_TYPE_GFX1, 0, &m72_sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &m72_tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &m72_tile_layout, 256, 16},
};

// For boards with a single image of tiles; later_roms accordingly has no third graphics region.
// Tile colours start at 256, in the second half of the 512-colour palette, and leave the first
// half to the sprites.
constexpr GraphicsDecodeEntry one_tile_set[] = {
    {REGION_TYPE_GFX1, 0, &m72_sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &m72_tile_layout, 256, 16},
};

// The third region holds sprites here, decoded with the sprite layout and the sprites' half of the
// palette.
constexpr GraphicsDecodeEntry majtitle_graphics[] = {
    {REGION_TYPE_GFX1, 0, &m72_sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &m72_tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &m72_sprite_layout, 0, 16},
};

constexpr YM2151Interface m72_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(100, 100)},
    .irq_handler = {m72_ym2151_irq_handler},
};

constexpr DACInterface m72_dac{.num = 1, .mixing_level = {40}};

// --- The machines -------------------------------------------------------------------------------

// R-Type's board: no DAC, and no NMI to pace one.
void construct_rtype(MachineDescription& md) {
    // The other construct functions reach this one through their chain of calls and then replace
    // parts of it, so a change here reaches each board that does not override it. The names "main"
    // and "sound" are what mdesc_find_cpu looks up later.
    mdesc_add_cpu(md, "main", CPU_V30, main_clock)
        ->memory(rtype_map)
        .ports(m72_ports<m72_port02_w>)
        .vblank_irq(m72_raster_interrupt, 256);
    // The Z80 has no interrupt by the frame here; construct_m72 adds the NMI together with the
    // DAC.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)
        ->memory(sound_map)
        .ports(sound_ports_early);
    md.machine_start_fn = machine_start_m72;
    md.machine_reset_fn = machine_init<0x20>;

    mdesc_set_timing(md, 55, 0);
    // The visible part is 384 x 256 pixels in the middle of a 512 x 512 space: 64 to 447 across
    // and 128 to 383 down.
    mdesc_set_screen(md, 512, 512, {64, 447, 128, 383});
    md.gfx_decode_list = two_tile_sets;
    mdesc_set_palette(md, 512);
    mdesc_set_video(md, video_start_m72, video_update_m72);
    md.video_eof_fn = video_eof_m72;

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", m72_ym2151);
}

// Every later board plays samples through the DAC, one byte in each of 128 NMIs a frame.
void construct_m72(MachineDescription& md) {
    // The base must run first: the lines after it look up the CPUs that it adds, and would be
    // overwritten if they came before.
    construct_rtype(md);
    mdesc_find_cpu(md, "main")->memory(m72_map<0xa0000>);
    // At 55 frames a second, 128 NMIs make 7040 sample bytes a second. Changing either number
    // changes the pitch of the samples.
    mdesc_find_cpu(md, "sound")->vblank_irq(gen_nmi_pulse, 128);
    mdesc_add_sound(md, "dac", m72_dac);
}

void construct_xmultipl(MachineDescription& md) {
    construct_m72(md);
    mdesc_find_cpu(md, "main")->memory(m72_map<0x80000>);
    // Replaces the base of 0x20 set by construct_rtype, which moves the raster line's interrupt to
    // 0x0a.
    md.machine_reset_fn = machine_init<0x08>;
}

void construct_dbreed(MachineDescription& md) {
    // Starting from construct_xmultipl brings the interrupt base of 0x08 along, so the RAM address
    // is the one thing left to change.
    construct_xmultipl(md);
    mdesc_find_cpu(md, "main")->memory(m72_map<0x90000>);
}

// Keeps the RAM at 0xa0000 and differs from construct_m72 in the interrupt base alone.
void construct_dkgenm72(MachineDescription& md) {
    construct_m72(md);
    md.machine_reset_fn = machine_init<0x08>;
}

// The later boards carry the sound program in ROM, and the Z80 starts its own samples.
void construct_rtype2(MachineDescription& md) {
    // The DAC, its 128 NMIs and the interrupt base of 0x20 are kept from the earlier board.
    construct_m72(md);
    mdesc_find_cpu(md, "main")->memory(rtype2_map).ports(rtype2_ports);
    // The Z80's memory map stays as it was, all RAM; its contents now come from an image that
    // later_roms loads into the same region.
    mdesc_find_cpu(md, "sound")->ports(sound_ports_late);
    md.gfx_decode_list = one_tile_set;
    mdesc_set_video(md, video_start_rtype2, video_update_m72);
}

void construct_majtitle(MachineDescription& md) {
    construct_rtype2(md);
    // Map, graphics and video functions belong together here: the map fills the second sprite RAM
    // and the row scroll RAM, and the decode list supplies the second set of sprites.
    mdesc_find_cpu(md, "main")->memory(majtitle_map).ports(majtitle_ports);
    md.gfx_decode_list = majtitle_graphics;
    mdesc_set_video(md, video_start_majtitle, video_update_majtitle);
}

void construct_hharry(MachineDescription& md) {
    construct_rtype2(md);
    // The ports are those of the early boards, with the DMA and raster line among them, since
    // hharry_map does not have these in memory. Port 2 keeps the later handler.
    mdesc_find_cpu(md, "main")->memory(hharry_map).ports(m72_ports<rtype2_port02_w>);
    md.machine_reset_fn = machine_init<0x08>;
    mdesc_set_video(md, video_start_hharry, video_update_m72);
}

// Ports, graphics and video functions are those of R-Type II; the memory map and the interrupt
// base are what change.
void construct_hharryu(MachineDescription& md) {
    construct_rtype2(md);
    mdesc_find_cpu(md, "main")->memory(hharryu_map);
    md.machine_reset_fn = machine_init<0x08>;
}

void construct_poundfor(MachineDescription& md) {
    construct_rtype2(md);
    // The V30's memory stays rtype2_map. These ports need poundfor_inputs, because their trackball
    // handler reads input ports 6 to 9.
    mdesc_find_cpu(md, "main")->ports(poundfor_ports);
    mdesc_find_cpu(md, "sound")->ports(poundfor_sound_ports);
    mdesc_set_video(md, video_start_poundfor, video_update_m72);
}

void construct_kengo(MachineDescription& md) {
    construct_rtype2(md);
    mdesc_find_cpu(md, "main")->memory(kengo_map).ports(kengo_ports);
    // The one board with a base of 0x18, so its raster line interrupts with 0x1a.
    md.machine_reset_fn = machine_init<0x18>;
    mdesc_set_video(md, video_start_poundfor, video_update_m72);
}

// --- The games' own parts -----------------------------------------------------------------------

constexpr u32 bchopper_samples[] = {0x0000, 0x0010, 0x2510, 0x6510, 0x8510, 0x9310};
// The number is the position in the table, so the entries of 0x0000 at 3 and 5 must stay to keep
// number 6 at 0x7b60. Sending 3 or 5 sets the address to the start of the sample ROM.
constexpr u32 nspirit_samples[] = {0x0000, 0x0020, 0x2020, 0x0000, 0x5720,
                                   0x0000, 0x7b60, 0x9b60, 0xc360};
// The last offset needs more than 16 bits, which is why the tables are of u32.
constexpr u32 imgfight_samples[] = {0x0000, 0x0020, 0x44e0, 0x98a0, 0xc820, 0xf7a0, 0x108c0};
constexpr u32 loht_samples[] = {0x0000, 0x0020, 0x0000, 0x2c40, 0x4320, 0x7120, 0xb200};
constexpr u32 xmultipl_samples[] = {0x0000, 0x0020, 0x1a40};
constexpr u32 dbreed_samples[] = {0x00000, 0x00020, 0x02c40, 0x08160, 0x0c8c0,
                                  0x0ffe0, 0x13000, 0x15820, 0x15f40};
// Sixteen samples, so numbers 0 to 15 are taken. The last starts at 0x1c340, inside the 0x20000
// bytes that m72_roms gives the sample region.
constexpr u32 airduel_samples[] = {0x00000, 0x00020, 0x03ec0, 0x05640, 0x06dc0, 0x083a0,
                                   0x0c000, 0x0eb60, 0x112e0, 0x13dc0, 0x16520, 0x16d60,
                                   0x18ae0, 0x1a5a0, 0x1bf00, 0x1c340};
// The last real start is number 26, at 0x1e320. Numbers 27 to 30 are in the table and go back to
// offset 0, while 31 and above are ignored.
constexpr u32 gallop_samples[] = {0x00000, 0x00040, 0x01360, 0x02580, 0x04f20, 0x06240, 0x076e0,
                                  0x08660, 0x092a0, 0x09ba0, 0x0a560, 0x0cee0, 0x0de20, 0x0e620,
                                  0x0f1c0, 0x10240, 0x11380, 0x127a0, 0x13c40, 0x140a0, 0x16760,
                                  0x17e40, 0x18ee0, 0x19f60, 0x1bbc0, 0x1cee0, 0x1e320, 0x00000,
                                  0x00000, 0x00000, 0x00000};

template <auto& Starts>
void init_samples() {
    // Added for each game at run time because the tables differ while the port map is shared by
    // the board. The first argument is the main CPU, the first that construct_rtype adds.
    install_port_write_handler(0, 0xc0, 0xc0, m72_sample_trigger_w<Starts>);
}

void init_loht() {
    init_samples<loht_samples>();
    // Makes the second layer's tile RAM start out as zeros in this game.
    for (u8& byte : m72_videoram2.span()) byte = 0;
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto four_buttons(int player) {
    // The stick takes the low four bits and the buttons the high four, with button 1 on bit 7 and
    // button 4 on bit 4.
    return port(joystick_8way(player, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(player, {0x80, 0x40, 0x20, 0x10}));
}

constexpr auto m72_system = port(
    active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
    active_low(0x08, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
    active_low(0x20, IPT_SERVICE_SWITCH), active_low(0xc0, IPT_UNUSED));

// These are input ports 0 to 3; a game adds its two switch ports behind them as 4 and 5. The order
// matters, because the port handlers find the inputs by number.
constexpr auto m72_controls =
    join(four_buttons(1), four_buttons(2), m72_system, port(unknown_switches<0xff>()));

// The games whose switches are not known here.
constexpr auto m72_inputs =
    join(m72_controls, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// The same six ports as m72_inputs, with the last two spelled out. These switches read 0 when on,
// so the default settings have their bits set.
constexpr auto rtype_ports = join(
    m72_controls,
    port(dip(0x03, "Lives", {{0x02, "2"}, {0x03, "3", is_default}, {0x01, "4"}, {0x00, "5"}}),
         on_when_low(0x04, "Demo Sounds"),
         dip(0x08, "Bonus Life", {{0x08, "100k 200k 350k 500k 700k", is_default},
                                  {0x00, "50k 150k 250k 400k 600k"}}),
         dip(0xf0, "Coinage", {{0xf0, "1 Coin/1 Credit", is_default}, {0xa0, "6 Coins/1 Credit"},
                               {0xb0, "5 Coins/1 Credit"}, {0xc0, "4 Coins/1 Credit"},
                               {0xd0, "3 Coins/1 Credit"}, {0x10, "8 Coins/3 Credits"},
                               {0xe0, "2 Coins/1 Credit"}, {0x20, "5 Coins/3 Credits"},
                               {0x30, "3 Coins/2 Credits"}, {0x40, "2 Coins/3 Credits"},
                               {0x90, "1 Coin/2 Credits"}, {0x80, "1 Coin/3 Credits"},
                               {0x70, "1 Coin/4 Credits"}, {0x60, "1 Coin/5 Credits"},
                               {0x50, "1 Coin/6 Credits"}, {0x00, "Free Play"}})),
    port(on_when_low(0x01, "Flip Screen"), cabinet(0x02, 0x00),
         dip(0x04, "Coin Mode", {{0x04, "Mode 1", is_default}, {0x00, "Mode 2"}}),
         dip(0x08, "Difficulty", {{0x08, "Normal", is_default}, {0x00, "Difficult"}}),
         dip(0x10, "Allow Continue", {{0x10, "Yes", is_default}, {0x00, "No"}}),
         with_flags(on_when_low(0x20, "Stop Mode"), IPF_CHEAT_ONLY),
         with_flags(on_when_low(0x40, "Invulnerability"), IPF_CHEAT_ONLY), service_mode(0x80)));

// Two buttons on bits 5 and 6, and four trackball axes after the switches.
constexpr auto poundfor_player(int player) {
    // The buttons are on bits 5 and 6 because poundfor_trackball_r passes on just the top three
    // bits of this port.
    return port(active_low(0x1f, IPT_UNUSED), buttons(player, {0x20, 0x40}),
                active_low(0x80, IPT_UNKNOWN));
}

constexpr AnalogRange trackball{.sensitivity = 50, .key_delta = 30};

// Six ports stand before the axes, which makes the axes 6 to 9, as poundfor_trackball_r expects
// with its 6 + axis. A port added or removed before them would shift the trackballs. The axes are
// 16 bits wide, in step with the wrapping u16 subtraction there.
constexpr auto poundfor_inputs = join(
    poundfor_player(1), poundfor_player(2), m72_system, port(unknown_switches<0xff>()),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(analog(0xffff, IPT_TRACK_X | ipf_player(1), trackball)),
    port(analog(0xffff, IPT_TRACK_Y | ipf_player(1) | IPF_REVERSE, trackball)),
    port(analog(0xffff, IPT_TRACK_X | ipf_player(2), trackball)),
    port(analog(0xffff, IPT_TRACK_Y | ipf_player(2) | IPF_REVERSE, trackball)));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The V30's program, whose last pair of ROMs shows again at the top of the address space.
constexpr auto program(u32 length, u32 last_pair) {
    // The region covers the V30's whole 1 MB. A program of 0x80000 with a last pair of 0x40000 is
    // copied from 0x40000 to 0xc0000, so the V30's first instruction, at 0xffff0, is the program's
    // byte 0x7fff0. The map shows the copy from 0xf0000 up.
    return join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("cpu1.bin", 0, length),
                rom_copy(REGION_TYPE_CPU1, length - last_pair, 0x100000 - last_pair, last_pair));
}

// The third image holds tiles on the early boards and sprites for Major Title, hence the neutral
// name. The regions are marked for disposal, as the pictures are not needed in this form once
// decoded.
constexpr auto graphics(u32 sprites, u32 tiles, u32 third) {
    return join(unnamed_image(REGION_TYPE_GFX1, sprites, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX2, tiles, REGIONFLAG_DISPOSE),
                unnamed_image(REGION_TYPE_GFX3, third, REGIONFLAG_DISPOSE));
}

// The early boards' Z80 runs from RAM that the V30 fills.
constexpr auto rtype_roms =
    unnamed(join(program(0x40000, 0x20000), rom_region(REGION_TYPE_CPU2, 0x10000),
                 graphics(0x80000, 0x40000, 0x40000)));

// The sound CPU's region is created without an image, leaving 64 KB for the V30 to fill. The
// sample image is what the tables of start offsets point into.
constexpr auto m72_roms =
    unnamed(join(program(0x80000, 0x40000), rom_region(REGION_TYPE_CPU2, 0x10000),
                 graphics(0x100000, 0x80000, 0x80000), unnamed_image(REGION_TYPE_SOUND1, 0x20000)));

// The sound CPU's region has an image here, so the Z80 can run without help from the V30. There is
// no third graphics image, which matches one_tile_set.
constexpr auto later_roms =
    unnamed(join(program(0x80000, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
                 unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
                 unnamed_image(REGION_TYPE_SOUND1, 0x20000)));

// Keeps the third graphics image, which majtitle_graphics decodes as sprites.
constexpr auto majtitle_roms =
    unnamed(join(program(0x80000, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
                 graphics(0x100000, 0x80000, 0x80000), unnamed_image(REGION_TYPE_SOUND1, 0x20000)));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 upright = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;
// For games whose monitor stands on its side, turned by 270 degrees.
constexpr u32 vertical = ORIENT_ROT270 | GAMEFLAG_NO_COCKTAIL;
constexpr const char* irem = "Irem";

// clang-format off
constexpr GameRecord rtype{"rtype", "", "1987", "R-Type (Japan)", irem,
    construct_rtype, rtype_ports, rtype_roms, upright};
// The last member runs the game's own setup, here installing the sample port with this game's
// table. R-Type has none, since its board has no DAC.
constexpr GameRecord bchopper{"bchopper", "", "1987", "Battle Chopper", irem,
    construct_m72, m72_inputs, m72_roms, upright, init_samples<bchopper_samples>};
constexpr GameRecord nspirit{"nspirit", "", "1988", "Ninja Spirit", irem,
    construct_m72, m72_inputs, m72_roms, upright, init_samples<nspirit_samples>};
constexpr GameRecord rtype2{"rtype2", "", "1989", "R-Type II", irem,
    construct_rtype2, m72_inputs, later_roms, upright};
constexpr GameRecord hharry{"hharry", "", "1990", "Hammerin' Harry (World)", irem,
    construct_hharry, m72_inputs, later_roms, upright};
constexpr GameRecord poundfor{"poundfor", "", "1990", "Pound for Pound (World)", irem,
    construct_poundfor, poundfor_inputs, later_roms, vertical | GAMEFLAG_IMPERFECT_SOUND};

// A clone takes its parent's record and replaces the members named in the braces. Mr. HELI thus
// gets Battle Chopper's sample table without naming it, and a clone on different hardware has to
// name its construct function, and its ROM list if that differs too. Parents with clones are
// constants of their own above so that clone_of can use them.
constexpr GameRecord games[] = {
    rtype,
    clone_of(rtype, "rtypepj", "R-Type (Japan prototype)", {.input_port_list = m72_inputs}),
    clone_of(rtype, "rtypeu", "R-Type (US)", {.manufacturer = "Irem (Nintendo of America license)"}),
    bchopper,
    clone_of(bchopper, "mrheli", "Mr. HELI no Dai-Bouken"),
    nspirit,
    clone_of(nspirit, "nspiritj", "Saigo no Nindou (Japan)"),
    {"imgfight", "", "1988", "Image Fight (Japan)", irem,
     construct_m72, m72_inputs, m72_roms, vertical, init_samples<imgfight_samples>},
    {"loht", "", "1989", "Legend of Hero Tonma", irem,
     construct_m72, m72_inputs, m72_roms, upright, init_loht},
    {"xmultipl", "", "1989", "X Multiply (Japan)", irem,
     construct_xmultipl, m72_inputs, m72_roms, upright, init_samples<xmultipl_samples>},
    {"dbreed", "", "1989", "Dragon Breed", irem,
     construct_dbreed, m72_inputs, m72_roms, upright, init_samples<dbreed_samples>},
    rtype2,
    clone_of(rtype2, "rtype2j", "R-Type II (Japan)"),
    {"majtitle", "", "1990", "Major Title (Japan)", irem,
     construct_majtitle, m72_inputs, majtitle_roms, upright},
    hharry,
    clone_of(hharry, "hharryu", "Hammerin' Harry (US)",
             {.manufacturer = "Irem America", .construct_fn = construct_hharryu}),
    clone_of(hharry, "dkgensan", "Daiku no Gensan (Japan)", {.construct_fn = construct_hharryu}),
    clone_of(hharry, "dkgenm72", "Daiku no Gensan (Japan, M72)",
             {.construct_fn = construct_dkgenm72, .rom_list = m72_roms,
              .flags = upright | GAMEFLAG_IMPERFECT_SOUND}),
    poundfor,
    clone_of(poundfor, "poundfou", "Pound for Pound (US)", {.manufacturer = "Irem America"}),
    {"airduel", "", "1990", "Air Duel (Japan)", irem,
     construct_m72, m72_inputs, m72_roms, vertical | GAMEFLAG_IMPERFECT_SOUND,
     init_samples<airduel_samples>},
    {"gallop", "", "1991", "Gallop - Armed police Unit (Japan)", irem,
     construct_m72, m72_inputs, m72_roms, upright | GAMEFLAG_IMPERFECT_SOUND,
     init_samples<gallop_samples>},
    {"kengo", "", "1991", "Ken-Go", irem, construct_kengo, m72_inputs, later_roms, upright},
};
// clang-format on

}  // namespace

// A const object at namespace scope would be local to its file, so extern is needed for other
// files to link to the table.
extern const GameTable m72_games{games};

}  // namespace vesk
