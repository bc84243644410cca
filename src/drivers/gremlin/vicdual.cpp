// The VIC Dual boards of Gremlin and Sega, 1977 to 1981: a Z80 with 1 KB of video RAM, 32 x 28
// cells of characters that the program builds in 2 KB of character RAM, a colour PROM that gives
// each group of 32 characters a foreground and a background colour, and a palette bank. A coin
// resets the CPU. Where there is sound it is sampled, started and stopped by the edges of port
// bits; Carnival adds an 8039 that plays music on an AY-3-8910.
#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "cpu/i8039/i8039.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Emulates a family of Z80 boards that share one 4 KB block of video, work and character RAM and
// differ in their port layouts, sounds and ROMs. CPU writes leave marks in videoram_dirty,
// character_state and palette_changed, and once a frame the video update turns these marks into
// redrawn cells and clears them. On games with samples, port writes are compared with the port's
// last value, and the changed bits start or stop sounds. Each game record pairs a construct
// function, which describes the machine, with an init function, which prepares the program ROM and
// hooks up that game's own ports. The state that passes between handlers, frame hook and video
// lies in the global board.
constexpr int cpu_clock = 1'933'560;
constexpr int music_clock = 238'636;
// At 8 bytes each, 256 characters exactly fill the 0x800 bytes of characterram, and a byte of
// video RAM can name any of them.
constexpr int characters = 256;

// CHANGED means the bytes in RAM are newer than the decoded shape. REDECODED lasts only within one
// video update: the shape is fresh, but cells that show it still hold the old picture. Going
// straight from CHANGED to CLEAN would lose the news before the cells are looked at.
enum CharacterState : u8 { CLEAN, CHANGED, REDECODED };

struct {
    u8 videoram[0x400] = {};
    u8 workram[0x400] = {};
    u8 characterram[0x800] = {};
    // Not saved: redraw_everything sets it anew after a load.
    u8 character_state[characters] = {};
    u8 palette_bank = 0;
    bool palette_changed = true;
    // Zero at the start, so the first write to a port can only raise bits, and a sample that waits
    // for a falling bit cannot start on it.
    u8 sound_ports[3] = {};  // the last value written to each of ports 1, 2 and 4
    u8 music_latch = 0;
    u8 music_control = 0;  // bits 6 and 7 of the music CPU's port 2
    // The coin level seen in the last frame, kept to tell a new coin from one still held.
    bool coin = false;
} board;

// --- Memory: one block of 4 KB, repeated eight times ---------------------------------------------

void characterram_w(u32 offset, u8 data) {
    u8& byte = wrapped(board.characterram, offset);
    // Rewriting the same byte costs no decoding and no redrawing.
    if (byte == data) return;
    byte = data;
    // Eight bytes make a character, so a write at offset 0x123 marks character 0x24.
    wrapped(board.character_state, offset >> 3) = CHANGED;
}

// The mask folds the 32 KB window onto the 4 KB block: offset 0x1823 becomes 0x823, which is
// characterram[0x23]. Both maps place the block on a multiple of 0x1000, so the same code serves
// them.
u8 block_r(u32 offset) {
    offset &= 0xfff;
    if (offset < 0x400) return board.videoram[offset];
    if (offset < 0x800) return board.workram[offset - 0x400];
    return board.characterram[offset - 0x800];
}

void block_w(u32 offset, u8 data) {
    offset &= 0xfff;
    if (offset < 0x400) {
        // The write goes through the generic video RAM, which machine_start_vicdual points at
        // board.videoram. A plain store here would leave videoram_dirty unset and the cell would
        // keep its old character.
        generic_videoram_w(offset, data);
    } else if (offset < 0x800) {
        board.workram[offset - 0x400] = data;
    } else {
        characterram_w(offset - 0x800, data);
    }
}

void palette_bank_w(u32, u8 data) {
    // Only the low two bits count, so with bank 1 selected a write of 0x05 changes nothing and
    // causes no redraw.
    if (board.palette_bank == (data & 3)) return;
    board.palette_bank = data & 3;
    // The bank is part of each cell's colour code, so a change makes the whole screen stale, not
    // just some cells.
    board.palette_changed = true;
}

// A coin resets the CPU as it drops in.
void vicdual_frame() {
    // The coin bit is active low: 0 while the coin is in.
    const bool coin = !bit(input_port_read(1), 7);
    // Only the step from no coin to coin resets. The input stays active for many frames, and
    // without this test the CPU would be reset again in each of them.
    if (coin && !board.coin) {
        cpu_drive_reset_line(0, LINE_ASSERT);
        cpu_drive_reset_line(0, LINE_CLEAR);
    }
    board.coin = coin;
}

// clang-format off
constexpr MapRow<u8> vicdual_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0xffff, block_r,     block_w},
};

// Here the block appears just once, at 0xe000, and a separate 2 KB of RAM lies at 0x8000. The
// block's own work RAM is still reachable at 0xe400.
constexpr MapRow<u8> safari_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xe000, 0xefff, block_r,     block_w},
};

// An empty entry leaves that direction without a handler. Sound ports are missing from these
// tables because the init functions add them for the games that have them.
constexpr MapRow<u8> two_port_io[] = {
    {0x01, 0x01, in_port_0_r, {}},
    {0x08, 0x08, in_port_1_r, {}},
    {0x40, 0x40, {},          palette_bank_w},
};

// IN1, with the coin and the vertical blank, moves to port 4 here, and port 8 reads the switches
// instead.
constexpr MapRow<u8> three_port_io[] = {
    {0x01, 0x01, in_port_0_r, {}},
    {0x04, 0x04, in_port_1_r, {}},
    {0x08, 0x08, in_port_2_r, {}},
    {0x40, 0x40, {},          palette_bank_w},
};

// Ports 1 and 2 are inputs here, while some games write sound to the same numbers. Reads and
// writes are hooked separately, so both can coexist.
constexpr MapRow<u8> four_port_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
    {0x40, 0x40, {},          palette_bank_w},
};

// As the two-port layout, but IN0 answers at port 3.
constexpr MapRow<u8> safari_io[] = {
    {0x03, 0x03, in_port_0_r, {}},
    {0x08, 0x08, in_port_1_r, {}},
    {0x40, 0x40, {},          palette_bank_w},
};
// clang-format on

// --- Video ---------------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = characters,
                                          .planes = 1,
                                          .plane_offset = {0},
                                          .x_offset = steps(0, 8),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

// Decoded from ROM only to make the set; the characters come from their RAM.
constexpr GraphicsDecodeEntry vicdual_graphics[] = {
    {REGION_TYPE_CPU1, 0, &character_layout, 0, 32},
};

// Each PROM byte holds two colours of one bit a gun: bits 1 to 3 the background, bits 5 to 7 the
// foreground. The characters have one plane, so a clear pixel takes the even pen and a set pixel
// the odd one.
void vicdual_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    for (u32 group = 0; group < 32; ++group) {
        // The default 0xe1 has bits 5 to 7 set and bits 1 to 3 clear: a white foreground on black.
        // It also covers a PROM shorter than 32 bytes.
        const u8 p = group < prom.size() ? prom[group] : 0xe1;
        const auto gun = [p](int n) { return bit(p, n) ? u8(0xff) : u8(0); };
        palette_set_color(2 * group, gun(3), gun(1), gun(2));
        palette_set_color(2 * group + 1, gun(7), gun(5), gun(6));
    }
    // A straight lookup: colour code c uses pens 2c and 2c + 1.
    for (u32 pen = 0; pen < colortable.size(); ++pen) colortable[pen] = u16(pen);
}

// The decoded characters and the drawn cells are no part of a state.
void redraw_everything() {
    std::ranges::fill(board.character_state, CHANGED);
    board.palette_changed = true;
}

void machine_start_vicdual() {
    // The port values are saved so that the first write after a load is compared with the right
    // bits, and the coin so that one held across the load is not taken for a new one.
    start_state("vicdual", board, board.videoram, board.workram, board.characterram,
                board.palette_bank, board.sound_ports, board.music_latch, board.music_control,
                board.coin);
    ss_register_postload_func(redraw_everything);
    // Needed at the start too: the graphics set still holds shapes decoded from program ROM, and
    // these must be replaced from character RAM before they are drawn.
    redraw_everything();
    videoram = board.videoram;
    videoram_size = sizeof board.videoram;
}

void vicdual_video_update(Bitmap* bitmap, const Rectangle*) {
    GraphicsElement* const gfx = Machine->gfx[0];
    // Reads the flag and clears it in one step, then marks the cells, since a new bank changes
    // colours without touching video RAM.
    if (std::exchange(board.palette_changed, false)) std::ranges::fill(videoram_dirty, 1);
    // Decoding must be finished before the cell loop, which draws from the decoded set.
    for (u32 code = 0; code < characters; ++code) {
        if (board.character_state[code] != CHANGED) continue;
        gfx_decode_element(gfx, code, board.characterram, character_layout);
        board.character_state[code] = REDECODED;
    }
    // Covers 32 rows, though the visible area ends after 28; the last four are drawn but not
    // shown.
    for (u32 offset = 0; offset < sizeof board.videoram && offset < videoram_dirty.size();
         ++offset) {
        const u8 code = board.videoram[offset];
        // A cell is stale if its code was rewritten or if the shape behind the code was. A write
        // to character 5 thus redraws each cell showing 5, although no byte of video RAM changed.
        if (!videoram_dirty[offset] && board.character_state[code] == CLEAN) continue;
        videoram_dirty[offset] = 0;
        // The colour code joins the bank and the top three bits of the character: in bank 2,
        // character 0x65 gives 16 + 3 = 19, so pens 38 and 39.
        drawgfx(generic_bitmap, gfx, code, u32(board.palette_bank) << 3 | code >> 5, false, false,
                8 * int(offset & 31), 8 * int(offset >> 5), nullptr, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
    // Only now may the marks go. Several cells can show one character, and clearing its mark at
    // the first of them would leave the others with the old shape.
    for (u8& state : board.character_state) {
        if (state == REDECODED) state = CLEAN;
    }
}

// --- Sound: samples on the edges of port bits ----------------------------------------------------

// What a port's write did to each bit.
struct Edges {
    u8 falling;
    u8 rising;
};

// Takes a slot of sound_ports, not a port number. With 0x0c stored, a write of 0x05 gives falling
// 0x08 and rising 0x01.
Edges port_edges(int port, u8 data) {
    u8& last = wrapped(board.sound_ports, u32(port));
    const Edges edges{u8(last & ~data), u8(~last & data)};
    // The new value replaces the old at once, so a second call with the same data finds no edges.
    // Call it once per write and keep the result.
    last = data;
    return edges;
}

// One sample on a falling bit, on the channel of its own number; a looping one stops on the rise.
struct SampleBit {
    u8 mask;
    int sample;
    bool loop = false;
    int channel = -1;  // the sample's number when not given
};

// With on_rising the two edges trade places: a sample starts on the rise, and a looping one stops
// on the fall. Samples that don't loop are not stopped here; they play out.
void play_bits(const Edges& edges, std::span<const SampleBit> bits, bool on_rising = false) {
    for (const SampleBit& b : bits) {
        const int channel = b.channel < 0 ? b.sample : b.channel;
        if ((on_rising ? edges.rising : edges.falling) & b.mask)
            sample_start(channel, b.sample, b.loop);
        else if (b.loop && ((on_rising ? edges.falling : edges.rising) & b.mask))
            sample_stop(channel);
    }
}

constexpr SampleBit depthch_bits[] = {{0x01, 0}, {0x02, 1}, {0x04, 2}, {0x08, 3, true}};

// Depthch works on rising bits, so its looping sample 3 sounds while bit 3 is high.
void depthch_sound_w(u32, u8 data) { play_bits(port_edges(2, data), depthch_bits, true); }

constexpr SampleBit invinco_bits[] = {{0x04, 0}, {0x08, 1}, {0x10, 2},
                                      {0x20, 3}, {0x40, 4}, {0x80, 5}};

// Keeps its last value in slot 1 whichever port it is installed on; init_invds puts it on port 1.
void invinco_sound_w(u32, u8 data) { play_bits(port_edges(1, data), invinco_bits); }

constexpr SampleBit pulsar_bits_1[] = {{0x01, 0}, {0x02, 1}, {0x04, 2}, {0x08, 3},
                                       {0x10, 4}, {0x20, 5}, {0x40, 6}};
// Sample 8 is given channel 0, which it shares with sample 0 from the other port. The two looping
// ones sound while their bit is low.
constexpr SampleBit pulsar_bits_2[] = {
    {0x01, 7}, {0x02, 8, false, 0}, {0x04, 9}, {0x08, 10, true}, {0x10, 11, true}};

void pulsar_sound_1_w(u32, u8 data) { play_bits(port_edges(0, data), pulsar_bits_1); }

// Sample 8 plays on channel 0, and a rising bit stops it there.
void pulsar_sound_2_w(u32, u8 data) {
    const Edges edges = port_edges(1, data);
    play_bits(edges, pulsar_bits_2);
    // play_bits stops only looping samples, and sample 8 is not one, so its stop has to be done
    // here.
    if (edges.rising & 0x02) sample_stop(0);
}

// The bits do not follow the order of the samples. The three looping ones, on bits 2 to 4, sound
// while their bit is low.
constexpr SampleBit carnival_bits_1[] = {{0x01, 9},       {0x02, 3},       {0x04, 4, true},
                                         {0x08, 5, true}, {0x10, 6, true}, {0x20, 7},
                                         {0x40, 1},       {0x80, 2}};
// Bits 3 and 4 of this port are no samples: the music CPU reads bit 3 through T1, and bit 4 resets
// it.
constexpr SampleBit carnival_bits_2[] = {{0x04, 0}, {0x20, 8}};

void carnival_sound_1_w(u32, u8 data) { play_bits(port_edges(0, data), carnival_bits_1); }

// A rising bit 4 resets the music CPU.
void carnival_sound_2_w(u32, u8 data) {
    const Edges edges = port_edges(1, data);
    play_bits(edges, carnival_bits_2);
    if (edges.rising & 0x10) {
        cpu_drive_reset_line(1, LINE_ASSERT);
        cpu_drive_reset_line(1, LINE_CLEAR);
    }
}

// --- Carnival's music CPU ------------------------------------------------------------------------

u8 music_t1_r(u32) { return !bit(board.sound_ports[1], 3); }
// Only holds the byte; the sound chip sees it when music_control_w changes the bus lines.
void music_latch_w(u32, u8 data) { board.music_latch = data; }

// The AY-3-8910's bus lines follow bits 6 and 7: 01 writes the latch, 11 selects a register.
void music_control_w(u32, u8 data) {
    const u8 control = data & 0xc0;
    // Only a change of the two lines acts, so rewriting the port's other bits does not repeat a
    // transfer. Two data writes in a row need the lines to leave 01 in between.
    if (control == board.music_control) return;
    board.music_control = control;
    if (control == 0x40) AY8910_data_0_w(0, board.music_latch);
    // To set register 7 to 0x38, the program latches 7 and sets the lines to 11, then latches 0x38
    // and sets them to 01.
    if (control == 0xc0) AY8910_select_0_w(0, board.music_latch);
}

// clang-format off
constexpr MapRow<u8> music_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
};

// The 8039's pins appear as ports. T1 carries the inverse of bit 3 of the main CPU's port 2, a
// signal from the game to the music program.
constexpr MapRow<u8> music_io[] = {
    {MCS48_PORT_P1, MCS48_PORT_P1, {},        music_latch_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, {},        music_control_w},
    {MCS48_PORT_T1, MCS48_PORT_T1, music_t1_r, {}},
};
// clang-format on

constexpr AY8910Interface carnival_ay8910{.num = 1, .baseclock = 1'193'181, .mixing_level = {35}};

// --- Machines ------------------------------------------------------------------------------------

constexpr const char* depthch_names[] = {"*depthch",  "longex.wav", "shortex.wav",
                                         "spray.wav", "sonar.wav",  "sonarena.wav"};
// The starred entry takes no number; samples count from the one after it. Sample 0 is saucer.wav,
// and sample 5, on bit 7, is shiphit.wav.
constexpr const char* invinco_names[] = {"*invinco",    "saucer.wav", "move1.wav",
                                         "move2.wav",   "fire.wav",   "invhit.wav",
                                         "shiphit.wav", "move3.wav",  "move4.wav"};
constexpr const char* pulsar_names[] = {
    "*pulsar",   "clang.wav",  "key.wav",  "alienhit.wav", "phit.wav",  "ashoot.wav", "pshoot.wav",
    "bonus.wav", "sizzle.wav", "gate.wav", "birth.wav",    "hbeat.wav", "movmaze.wav"};
constexpr const char* carnival_names[] = {"*carnival",   "bear.wav",    "bonus1.wav", "bonus2.wav",
                                          "clang.wav",   "duck1.wav",   "duck2.wav",  "duck3.wav",
                                          "pipehit.wav", "ranking.wav", "rifle.wav"};

constexpr SamplesInterface depthch_samples{12, 50, depthch_names};
constexpr SamplesInterface invinco_samples{12, 50, invinco_names};
// play_bits uses the sample's number as its channel unless told otherwise, and Pulsar's highest is
// 11, so the twelve channels are all needed.
constexpr SamplesInterface pulsar_samples{12, 50, pulsar_names};
constexpr SamplesInterface carnival_samples{12, 50, carnival_names};

void construct_vicdual(MachineDescription& md, const AddressMap& io) {
    // The vertical blank slot serves as a hook that runs once a frame to watch the coin;
    // vicdual_frame raises no interrupt itself.
    mdesc_add_cpu(md, "main", CPU_Z80, cpu_clock)
        ->memory(vicdual_map)
        .ports(io)
        .vblank_irq(vicdual_frame);
    md.machine_start_fn = machine_start_vicdual;
    mdesc_set_timing(md, 60, 5000);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    md.gfx_decode_list = vicdual_graphics;
    // 64 colours are 32 groups of a background and a foreground.
    mdesc_set_palette(md, 64, 64, vicdual_palette_init);
    mdesc_set_video(md, video_start_generic, vicdual_video_update);
}

void construct_2ports(MachineDescription& md) { construct_vicdual(md, two_port_io); }
void construct_3ports(MachineDescription& md) { construct_vicdual(md, three_port_io); }
void construct_4ports(MachineDescription& md) { construct_vicdual(md, four_port_io); }

void construct_safari(MachineDescription& md) {
    construct_vicdual(md, safari_io);
    // Replaces the map that construct_vicdual has just set, so it must come after that call, which
    // also adds the CPU looked up here.
    mdesc_find_cpu(md, "main")->memory(safari_map);
}

void construct_depthch(MachineDescription& md) {
    construct_2ports(md);
    mdesc_add_sound(md, "samples", depthch_samples);
}

void construct_invinco(MachineDescription& md) {
    construct_3ports(md);
    mdesc_add_sound(md, "samples", invinco_samples);
}

void construct_invho2(MachineDescription& md) {
    construct_4ports(md);
    mdesc_add_sound(md, "samples", invinco_samples);
}

void construct_pulsar(MachineDescription& md) {
    construct_4ports(md);
    mdesc_add_sound(md, "samples", pulsar_samples);
}

void construct_carnival(MachineDescription& md) {
    construct_4ports(md);
    // Divides the frame into ten turns, so that the music CPU soon notices a signal or a reset
    // from the main CPU.
    md.slices_per_frame = 10;
    // Added after the main CPU and so number 1, the index carnival_sound_2_w resets.
    mdesc_add_cpu(md, "music", CPU_I8039 | CPU_FLAG_AUDIO, music_clock)
        ->memory(music_map)
        .ports(music_io);
    mdesc_add_sound(md, "ay", carnival_ay8910);
    mdesc_add_sound(md, "samples", carnival_samples);
}

// --- Game inits ----------------------------------------------------------------------------------

// Every program is 16 KB, seen twice.
void init_with_bank(u8 bank) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // Fills 0x4000 to 0x7fff with a copy of the first half, so 0x4123 reads as 0x0123. A region
    // too small for the copy is left as it is.
    if (rom.size() >= 0x8000) std::copy_n(rom.begin(), 0x4000, rom.begin() + 0x4000);
    // Only a starting value, which a write to port 0x40 replaces. palette_changed begins as true,
    // so the first picture uses it.
    board.palette_bank = bank;
}

void init_vicdual() { init_with_bank(0); }
// Bank 3 selects colour groups 24 to 31, pens 48 to 63.
void init_heiankyo() { init_with_bank(3); }
void init_bank_1() { init_with_bank(1); }

u8 depthch_input_r(u32) { return u8((input_port_read(1) & 0xfe) | bit(cpu_current_scanline(), 6)); }

void init_depthch() {
    init_vicdual();
    // Takes the place of in_port_1_r, which the two-port table puts at port 8.
    install_port_read_handler(0, 0x08, 0x08, depthch_input_r);
    install_port_write_handler(0, 0x04, 0x04, depthch_sound_w);
}

void init_carnival() {
    init_vicdual();
    // Writes only: reads of ports 1 and 2 still give IN1 and IN2.
    install_port_write_handler(0, 0x01, 0x01, carnival_sound_1_w);
    install_port_write_handler(0, 0x02, 0x02, carnival_sound_2_w);
}

void init_invinco() {
    init_bank_1();
    install_port_write_handler(0, 0x02, 0x02, invinco_sound_w);
}

void init_invho2() {
    init_vicdual();
    install_port_write_handler(0, 0x02, 0x02, invinco_sound_w);
}

void init_invds() {
    init_vicdual();
    install_port_write_handler(0, 0x01, 0x01, invinco_sound_w);
}

void init_pulsar() {
    init_vicdual();
    install_port_write_handler(0, 0x01, 0x01, pulsar_sound_1_w);
    install_port_write_handler(0, 0x02, 0x02, pulsar_sound_2_w);
}

// --- Inputs --------------------------------------------------------------------------------------
//
// Active low. IN1 bit 0 is the vertical blank and bit 7 the coin; the rest are each game's
// controls and switches.

constexpr auto coin_port = port(active_high(0x01, IPT_VBLANK), unknown_switches<0x7e>(),
                                active_low(0x80, IPT_COIN1 | ipf_impulse(30)));
constexpr auto controls_port = port(
    joystick_4way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}), buttons(1, {0x10}),
    active_low(0x20, IPT_START1), active_low(0x40, IPT_START2), unknown_switches<0x80>());
constexpr auto switches_port = port(unknown_switches<0xff>());

// The order gives the port numbers. The coin port must stay second, since vicdual_frame and
// depthch_input_r read it as number 1.
constexpr auto two_ports = join(controls_port, coin_port);
constexpr auto three_ports = join(controls_port, coin_port, switches_port);
constexpr auto four_ports = join(controls_port, coin_port, switches_port, switches_port);

// --- ROMs ----------------------------------------------------------------------------------------

// Sets without a colour PROM show white on black.
constexpr auto vicdual_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x8000), unnamed_series<1>(REGION_TYPE_CPU1, 0, 0x4000, 0),
         rom_region(REGION_TYPE_PROMS, 0x20, region_erased_to(0xe1)),
         rom_load(unknown_file_name(REGION_TYPE_PROMS), 0, 0x20).optional());

// The 0x800 bytes of the second CPU's region match the range of music_map.
constexpr auto carnival_roms = join(vicdual_roms, unnamed_image(REGION_TYPE_CPU2, 0x800));

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;

// clang-format off
constexpr GameRecord games[] = {
    {"frogs", "",         "19??", "Frogs", "Gremlin/Sega",
     construct_2ports,   two_ports,   vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"headon", "",         "19??", "Headon", "Gremlin/Sega",
     construct_2ports,   two_ports,   vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"headonb", "headon",   "19??", "Headon (headonb)", "Gremlin/Sega",
     construct_2ports,   two_ports,   vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"depthch", "",         "19??", "Depthch", "Gremlin/Sega",
     construct_depthch,  two_ports,   vicdual_roms,  ORIENT_ROT0,              init_depthch},
    {"safari", "",         "19??", "Safari", "Gremlin/Sega",
     construct_safari,   two_ports,   vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"sspaceat", "",         "19??", "Sspaceat", "Gremlin/Sega",
     construct_3ports,   three_ports, vicdual_roms,  ORIENT_ROT270 | no_sound, init_vicdual},
    {"sspacat2", "sspaceat", "19??", "Sspaceat (sspacat2)", "Gremlin/Sega",
     construct_3ports,   three_ports, vicdual_roms,  ORIENT_ROT270 | no_sound, init_vicdual},
    {"sspacatc", "sspaceat", "19??", "Sspaceat (sspacatc)", "Gremlin/Sega",
     construct_3ports,   three_ports, vicdual_roms,  ORIENT_ROT270 | no_sound, init_vicdual},
    {"headon2", "",         "19??", "Headon 2", "Gremlin/Sega",
     construct_3ports,   three_ports, vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"invho2", "",         "19??", "Invho2", "Gremlin/Sega",
     construct_invho2,   four_ports,  vicdual_roms,  ORIENT_ROT270,            init_invho2},
    {"samurai", "",         "19??", "Samurai", "Gremlin/Sega",
     construct_4ports,   four_ports,  vicdual_roms,  ORIENT_ROT270 | no_sound, init_vicdual},
    {"invinco", "",         "19??", "Invinco", "Gremlin/Sega",
     construct_invinco,  three_ports, vicdual_roms,  ORIENT_ROT270,            init_invinco},
    {"invds", "",         "19??", "Invds", "Gremlin/Sega",
     construct_invho2,   four_ports,  vicdual_roms,  ORIENT_ROT270,            init_invds},
    {"tranqgun", "",         "19??", "Tranqgun", "Gremlin/Sega",
     construct_4ports,   four_ports,  vicdual_roms,  ORIENT_ROT270 | no_sound, init_bank_1},
    {"spacetrk", "",         "19??", "Spacetrk", "Gremlin/Sega",
     construct_4ports,   four_ports,  vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"sptrekct", "spacetrk", "19??", "Spacetrk (sptrekct)", "Gremlin/Sega",
     construct_4ports,   four_ports,  vicdual_roms,  ORIENT_ROT0 | no_sound,   init_vicdual},
    {"carnival", "",         "19??", "Carnival", "Gremlin/Sega",
     construct_carnival, four_ports,  carnival_roms, ORIENT_ROT270,            init_carnival},
    {"carnvckt", "carnival", "19??", "Carnival (carnvckt)", "Gremlin/Sega",
     construct_carnival, four_ports,  carnival_roms, ORIENT_ROT270,            init_carnival},
    {"digger", "",         "19??", "Digger", "Gremlin/Sega",
     construct_3ports,   three_ports, vicdual_roms,  ORIENT_ROT0 | no_sound,   init_bank_1},
    {"pulsar", "",         "19??", "Pulsar", "Gremlin/Sega",
     construct_pulsar,   four_ports,  vicdual_roms,  ORIENT_ROT270,            init_pulsar},
    {"heiankyo", "",         "19??", "Heiankyo", "Gremlin/Sega",
     construct_4ports,   four_ports,  vicdual_roms,  ORIENT_ROT0 | no_sound,   init_heiankyo},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern lets other files refer
// to the table.
extern const GameTable vicdual_games{games};

}  // namespace vesk
