// Out Run and Super Hang-On: a main 68000 with the System 16 video, a second 68000 that computes
// the road into its RAM for the road generator, and a Z80 with a YM2151 and a Sega PCM, which
// trades commands with the main CPU through eight shared bytes instead of a latch.
#include "audio/fm/ym2151.h"
#include "audio/pcm/sega_pcm.h"
#include "drivers/common/games.h"
#include "drivers/sega/system16_custom.h"
#include "drivers/sega/system16_ports.h"
#include "drivers/sega/system16_road.h"

namespace vesk::system16 {
namespace {

// One block serves both boards, and the game decides which fields are in use. Out Run works with
// shared, analog_select and high_gear, Super Hang-On with road_block, second_block and control.
// Both pass sound commands through sound_shared, kept as bytes because the Z80 reads it so.
struct OutRun {
    std::array<u8, 8> sound_shared{};
    std::array<u16, 0x4000> shared{};        // the two 68000s' 32 KB
    std::array<u16, 0x800> road_block{};     // Super Hang-On: the road RAM of both 68000s
    std::array<u16, 0x2000> second_block{};  // and their second shared block
    u8 analog_select = 0;
    bool high_gear = false;
    u16 control = 0;
} board_or;

// Each field of the block is passed to start_state, high_gear included. A new field has to be
// added here too, or start_state is not told of it.
void outrun_machine_start() {
    start_state("outrun", board_or, board_or.sound_shared, board_or.shared, board_or.road_block,
                board_or.second_block, board_or.analog_select, board_or.high_gear,
                board_or.control);
}

// --- Main CPU ------------------------------------------------------------------------------------

u16 outrun_sound_shared_r(u32 offset, u16) {
    // Turns a word offset into a byte index within the eight: offset 2 gives bytes 4 and 5. The
    // even byte is the high half, as on the 68000, so 0x12 and 0x34 there read as 0x1234, and the
    // Z80 sees them at 0xf804 and 0xf805.
    const u32 n = (offset & 3) * 2;
    return u16(board_or.sound_shared[n] << 8 | board_or.sound_shared[n + 1]);
}

void outrun_sound_shared_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 n = (offset & 3) * 2;
    if (accessing_low_byte(mem_mask)) board_or.sound_shared[n + 1] = u8(data);
    if (accessing_high_byte(mem_mask)) board_or.sound_shared[n] = u8(data >> 8);
}

// A write to 0xffff06 lands in shared byte 0, the same byte as the high half of 0x060900. No
// interrupt is raised here, unlike with Hang-On's latch; the Z80 gets the command when it next
// reads 0xf800.
void outrun_sound_command_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board_or.sound_shared[0] = u8(data);
}

u8 sound_shared_r(u32 offset) { return board_or.sound_shared[offset & 7]; }
void sound_shared_w(u32 offset, u8 data) { board_or.sound_shared[offset & 7] = data; }

u16 outrun_shared_r(u32 offset, u16) { return wrapped(board_or.shared, offset); }
void outrun_shared_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board_or.shared, offset), data, mem_mask);
}

// Super Hang-On's two blocks that both 68000s reach.
u16 road_block_r(u32 offset, u16) { return wrapped(board_or.road_block, offset); }
// machine_init_shangon points the road drawing at this same array, so writes from the main CPU at
// 0xc68000 and the sub CPU at 0x7e8000 meet in it with no copy.
void road_block_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board_or.road_block, offset), data, mem_mask);
}
// The main CPU sees 16 KB of this block, the sub CPU the first 15: from 0x7ffc00 on, its map has a
// separate RAM row, so words 0x1e00 to 0x1fff are not shared.
u16 second_block_r(u32 offset, u16) { return wrapped(board_or.second_block, offset); }
void second_block_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board_or.second_block, offset), data, mem_mask);
}

void outrun_refresh_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) picture.refresh_enable = bit(data, 5);
}

void outrun_lamps_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // A write of 0x14 has bits 4 and 2 set: LED 0 on, LED 1 off, coin counter 0 driven. The LED
    // numbers run opposite to the bit order.
    board_led_set(0, bit(data, 2));
    board_led_set(1, bit(data, 1));
    coin_counter_update(0, bit(data, 4));
}

void outrun_analog_select_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board_or.analog_select = bits(data, 2, 2);
}

// The steering, the accelerator and the brake through one converter. Both pedals' ports are read
// on the first two selects and the brake's on the others, as the converter steps them.
u16 outrun_analog_r(u32, u16) {
    if (board_or.analog_select < 2) {
        const u16 steering = input_port_read(0);
        const u16 accelerator = input_port_read(1);
        return board_or.analog_select == 0 ? steering : accelerator;
    }
    // Select 3 has no control behind it: the brake's port is still read, but the result is 0.
    const u16 brake = input_port_read(5);
    return board_or.analog_select == 2 ? brake : 0;
}

// The gear lever is a flip-flop that its two positions set to low or high, and that holds between
// them. The lever has a port of its own: the accelerator's port is the pedal's position, whose
// low bits would throw the gear about as the pedal moves.
constexpr int gear_port = 6;

u16 outrun_system_r(u32, u16) {
    const u32 lever = input_port_read(gear_port);
    // The lever is sampled here, so the gear changes when the program reads this port and not when
    // the lever moves. With both positions held, low wins because it is tested first.
    if (bit(lever, 2)) {
        board_or.high_gear = false;
    } else if (bit(lever, 3)) {
        board_or.high_gear = true;
    }
    // Bit 4 of port 2 is cleared and then supplied from the gear, so a reading of 0xef returns
    // 0xff in high gear and 0xef in low. outrun_ports leaves that bit undefined.
    return u16((input_port_read(2) & ~0x10u) | (board_or.high_gear ? 0x10 : 0));
}

// construct_outrun asks for two interrupts a frame. cpu_getiloops counts those still to come, so
// the first, with 1 left, is level 4 and the second, with 0 left, is level 2.
void outrun_interrupt() { generate_interrupt(cpu_getiloops() == 1 ? 4 : 2, LINE_HOLD); }

// Serves Out Run's sub CPU, twice a frame, and both 68000s of Super Hang-On, once a frame each. A
// hook that is set runs on each call, ahead of the interrupt.
void outrun_sub_interrupt() {
    if (sys16_vblank_hook) sys16_vblank_hook();
    generate_interrupt(4, LINE_HOLD);
}

void shangon_control_w(u32, u16 data, u16 mem_mask) {
    write_control_latch(board_or.control, data, mem_mask, 4);
}

u16 shangon_control_r(u32, u16) { return board_or.control; }

u16 shangon_pedals_r(u32, u16) {
    return u16(input_port_read(1) << 8 | (input_port_read(5) & 0xff));
}

// clang-format off
// The shared sound bytes lie inside the work RAM, so their row comes first.
constexpr MapRow<u16> outrun_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x060900, 0x060907, outrun_sound_shared_r, outrun_sound_shared_w},
    {0x060000, 0x067fff, HANDLER_RAM,           {HANDLER_RAM, &sys16_workram}},
    {0x100000, 0x10ffff, sys16_tileram_r,       {sys16_tileram_w, &sys16_tileram}},
    {0x110000, 0x110fff, sys16_textram_r,       {sys16_textram_w, &sys16_textram}},
    {0x120000, 0x121fff, HANDLER_RAM,           {sys16_paletteram_w, &paletteram}},
    {0x130000, 0x130fff, HANDLER_RAM,           {HANDLER_RAM, &sys16_spriteram}},
    {0x140004, 0x140005, {},                    outrun_refresh_w},
    {0x140010, 0x140011, outrun_system_r,       {}},
    {0x140014, 0x140015, in_port_word_r<3>,     {}},
    {0x140016, 0x140017, in_port_word_r<4>,     {}},
    {0x140020, 0x140021, {},                    outrun_lamps_w},
    {0x140030, 0x140031, outrun_analog_r,       outrun_analog_select_w},
    {0x200000, 0x23ffff, sys16_sub_rom_r,       HANDLER_NOP},
    {0x260000, 0x267fff, outrun_shared_r,       outrun_shared_w},
    {0xe00000, 0xe00001, sys16_sub_reset_r,     {}},
    {0xffff06, 0xffff07, {},                    outrun_sound_command_w},
};

// The sub CPU's RAM at 0x080000 is itself the road RAM: the row binds sys16_roadram, so
// machine_init_outrun does not set it. The main CPU has no row for it and exchanges data through
// the 32 KB at 0x060000, which it sees at 0x260000.
constexpr MapRow<u16> outrun_sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,     HANDLER_ROM},
    {0x060000, 0x067fff, outrun_shared_r, outrun_shared_w},
    {0x080000, 0x09ffff, HANDLER_RAM,     {HANDLER_RAM, &sys16_roadram}},
};

constexpr MapRow<u8> outrun_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,    HANDLER_ROM},
    {0xf000, 0xf0ff, SEGAPCM_r,      SEGAPCM_w},
    {0xf100, 0xf7ff, HANDLER_NOP,    HANDLER_NOP},
    {0xf800, 0xf807, sound_shared_r, sound_shared_w},
    {0xf808, 0xffff, HANDLER_RAM,    HANDLER_RAM},
};

constexpr MapRow<u8> shangon_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,    HANDLER_ROM},
    {0xf000, 0xf7ff, SEGAPCM_r,      SEGAPCM_w},
    {0xf800, 0xf807, sound_shared_r, sound_shared_w},
    {0xf808, 0xffff, HANDLER_RAM,    HANDLER_RAM},
};


// The eight sound bytes at 0x20c640 lie in the work RAM, so their row has to stay above it. Below
// it, commands would go to plain RAM and the Z80 would not see them.
constexpr MapRow<u16> shangon_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x20c640, 0x20c647, outrun_sound_shared_r, outrun_sound_shared_w},
    {0x20c000, 0x20ffff, HANDLER_RAM,           {HANDLER_RAM, &sys16_workram}},
    {0x400000, 0x40ffff, sys16_tileram_r,       {sys16_tileram_w, &sys16_tileram}},
    {0x410000, 0x410fff, sys16_textram_r,       {sys16_textram_w, &sys16_textram}},
    {0x600000, 0x600fff, HANDLER_RAM,           {HANDLER_RAM, &sys16_spriteram}},
    {0xa00000, 0xa00fff, HANDLER_RAM,           {sys16_paletteram_w, &paletteram}},
    {0xc68000, 0xc68fff, road_block_r,   road_block_w},
    {0xc7c000, 0xc7ffff, second_block_r, second_block_w},
    {0xe00002, 0xe00003, shangon_control_r,     shangon_control_w},
    {0xe01000, 0xe01001, in_port_word_r<2>,     {}},
    {0xe0100a, 0xe0100b, in_port_word_r<3>,     {}},
    {0xe0100c, 0xe0100d, in_port_word_r<4>,     {}},
    {0xe030f8, 0xe030f9, in_port_word_r<0>,     {}},
    {0xe030fa, 0xe030fb, shangon_pedals_r,      {}},
};

constexpr MapRow<u16> shangon_sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x454000, 0x45401f, HANDLER_RAM, HANDLER_RAM},
    {0x7e8000, 0x7e8fff, road_block_r,   road_block_w},
    {0x7fc000, 0x7ffbff, second_block_r, second_block_w},
    {0x7ffc00, 0x7fffff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr SegaPCMInterface outrun_segapcm{
    .mode = SEGAPCM_MODE_15K, .bank = 11, .region = REGION_TYPE_SOUND1, .volume = 50};
constexpr SegaPCMInterface shangon_segapcm{
    .mode = SEGAPCM_MODE_15K, .bank = 12, .region = REGION_TYPE_SOUND1, .volume = 50};

// --- Resets
// ---------------------------------------------------------------------------------------

// What the road boards' video start sets: all text in front, no background categories.
constexpr Layers road_board_layers(SpriteFormat format) {
    Layers l{.bg_priority_mode = -1,
             .bg_priority_value = 0x1800,
             .fg_priority_value = 0x2000,
             .textlayer_lo_max = 0,
             .textlayer_hi_min = 0};
    l.sprite_format = format;
    l.sprite_xoffset = -192;
    return l;
}

constexpr Layers outrun_layers = road_board_layers(SpriteFormat::outrun);
// The lambda is evaluated at compile time, so two fields can be changed and the result still be
// constexpr. It ends up with the same settings as Hang-On's layers.
constexpr Layers shangon_layers = [] {
    Layers l = road_board_layers(SpriteFormat::hangon);
    l.textmode = 1;
    l.fg_xoffset = 8;
    return l;
}();

constexpr Patch outrun_patches[] = {{0x7d44, 0x4a}, {0x7d45, 0x79}, {0x7d46, 0}, {0x7d47, 0xe0},
                                    {0x7d48, 0},    {0x7d49, 0},    {0x55ed, 0}};
// The same bytes as outrun_patches, at addresses 0x74 higher: 0x7d44 becomes 0x7db8 and 0x55ed
// becomes 0x5661.
constexpr Patch outruna_patches[] = {{0x7db8, 0x4a}, {0x7db9, 0x79}, {0x7dba, 0}, {0x7dbb, 0xe0},
                                     {0x7dbc, 0},    {0x7dbd, 0},    {0x5661, 0}};
constexpr Patch shangon_patches[] = {
    {0x65bd, 0xf9}, {0x6677, 0xfa}, {0x66d5, 0xfb}, {0x9621, 0xfb}};

// Out Run's road tables lie in the sub CPU's RAM; the later sets' control word lies one byte
// past its end, where the RAM's address lines bring it round to the start.
template <const auto& Patches, u32 ControlWord>
void machine_init_outrun() {
    video.layers = outrun_layers;
    video.update_proc = update_16b<>;
    apply_patches(Patches);
    // ControlWord counts words. The road RAM holds 0x10000 of them, so set 1's 0x10000 / 2 =
    // 0x8000 falls in the middle, while the later sets' 0x20000 / 2 = 0x10000 is one past the last
    // and needs the wrap to reach word 0.
    sys16_road = {.xtable = 0x400 / 2,
                  .settable = 0xc00 / 2,
                  .control = ControlWord,
                  .solid_base = 0x780,
                  .color_base = 0x400,
                  .colors = {4, 2, 0, 0, 5, 3, 1, 0}};
}

void machine_init_shangon() {
    video.layers = shangon_layers;
    video.update_proc = update_16a;
    apply_patches(shangon_patches);
    // The road RAM is board memory here and not bound by a row of the sub map, so the pointer and
    // its length in bytes, 0x1000, have to be set by hand. The table layout below matches
    // Hang-On's.
    sys16_roadram = {board_or.road_block.data(), u32(sizeof board_or.road_block)};
    sys16_road = {.xtable = 0x200 / 2,
                  .colortable = 0x400 / 2,
                  .settable = 0x600 / 2,
                  .solid_base = 0x7c0,
                  .color_base = 0x38,
                  .colors = {4, 2, 0, 3, 5, 2, 1, 1}};
}

// --- Machines
// -------------------------------------------------------------------------------------

void construct_road_board(MachineDescription& md, const Rectangle& visible) {
    md.machine_start_fn = outrun_machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 40 * 8, 28 * 8, visible);
    md.gfx_decode_list = sys16_gfxdecodeinfo;
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "2151", sys16_ym2151);
}

void construct_outrun(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(outrun_map)
        .vblank_irq(outrun_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'096'000)
        ->memory(outrun_sound_map)
        .ports(sys16_sound_io);
    mdesc_add_cpu(md, "sub", CPU_M68000, 12'000'000)
        ->memory(outrun_sub_map)
        .vblank_irq(outrun_sub_interrupt, 2);
    construct_road_board(md, {0, 319, 0, 223});
    // At 60 frames a second, 100 slices a frame give a 12 MHz 68000 2,000 cycles a turn, which
    // bounds how late one CPU sees the other's writes to shared RAM.
    md.slices_per_frame = 100;
    md.video_flags = VIDEO_DRAW_AT_VBLANK_END;
    md.machine_reset_fn = machine_init_outrun<outrun_patches, 0x10000 / 2>;
    // The 4,096 colours match the 8 KB of palette RAM at 0x120000, one word each; Super Hang-On
    // has half of both.
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, video_start_hangon, video_update_outrun);
    mdesc_add_sound(md, "pcm", outrun_segapcm);
}

void construct_outruna(MachineDescription& md) {
    // The reset must be replaced after construct_outrun has run, because that function sets the
    // same field.
    construct_outrun(md);
    md.machine_reset_fn = machine_init_outrun<outruna_patches, 0x20000 / 2>;
}

void construct_shangon(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(shangon_map)
        .vblank_irq(outrun_sub_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'096'000)
        ->memory(shangon_sound_map)
        .ports(sys16_sound_io);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)
        ->memory(shangon_sub_map)
        .vblank_irq(outrun_sub_interrupt);
    construct_road_board(md, {0, 319, 0, 223});
    md.vblank_duration = 100;
    md.machine_reset_fn = machine_init_shangon;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_hangon, video_update_hangon);
    mdesc_add_sound(md, "pcm", shangon_segapcm);
}

// --- Inits
// ----------------------------------------------------------------------------------------

void init_outrun() {
    sys16_common_init();
    sys16_interleave_sprites(0x100000);
    // The 2048 goes with the 0x80000 bytes that outrun_roms reserves for the road; Super Hang-On
    // halves both figures. The two have to change together.
    sys16_prepare_road(512, 2048, 0, 0, 3, 0x8000);
}

void init_outrunb() {
    sys16_common_init();
    sys16_prepare_road(512, 2048, 0, 0, 3, 0x8000);
    sys16_interleave_sprites(0x100000);
}

void init_shangon() {
    sys16_common_init();
    sys16_prepare_road(512, 1024, 0, 0, 4, 0x8000);
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    // Testing the higher index covers both writes, so an empty or short region is left alone. The
    // two bytes go into the Z80's program; init_shangonb does not write them.
    if (sound.size() > 0x1088) {
        sound[0x1087] = 0x20;
        sound[0x1088] = 1;
    }
}

void init_shangonb() {
    sys16_common_init();
    sys16_prepare_road(512, 1024, 8, 0, 4, 0x8000);
}

// --- Inputs
// ---------------------------------------------------------------------------------------

constexpr auto pedal(u32 type, u16 rest, u16 min, u16 max) {
    return port(
        analog(0xff, type | IPF_REVERSE | IPF_SELF_CENTER,
               {.rest = rest, .min = min, .max = max, .sensitivity = 100, .key_delta = 16}));
}

// Position in the join is the port number: 5 is the brake, and the gear lever must stay at 6 to
// agree with gear_port. The lever's bits 0x04 and 0x08 are active high because outrun_system_r
// takes a set bit as held.
constexpr auto outrun_ports = join(
    port(analog(0xff, IPT_AD_STICK_X | IPF_SELF_CENTER,
                {.rest = 0x80, .min = 0x48, .max = 0xb8, .sensitivity = 100, .key_delta = 3})),
    pedal(IPT_AD_STICK_Y, 0x30, 0x30, 0x90),
    port(active_low(0x01, IPT_UNKNOWN), service_switch(0x02), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x20, IPT_UNKNOWN), active_low(0x40, IPT_COIN1),
         active_low(0x80, IPT_COIN2)),
    coinage_port,
    port(dip(0x03, "Cabinet",
             {{0x02, "Up Cockpit", is_default}, {0x01, "Mini Up"}, {0x03, "Moving"}}),
         dip(0x04, "Demo Sounds", {{0x04, "Off"}, {0x00, "On", is_default}}),
         dip(0x08, "Unused", {{0x08, "Off", is_default}, {0x00, "On"}}),
         dip(0x30, "Time",
             {{0x20, "Easy"}, {0x30, "Normal", is_default}, {0x10, "Hard"}, {0x00, "Hardest"}}),
         dip(0xc0, "Enemies",
             {{0x80, "Easy"}, {0xc0, "Normal", is_default}, {0x40, "Hard"}, {0x00, "Hardest"}})),
    pedal(IPT_AD_STICK_Y | ipf_player(2), 0x30, 0x30, 0x90),
    port(active_high(0x04, IPT_BUTTON1, "Low Gear"), active_high(0x08, IPT_BUTTON2, "High Gear")));

constexpr auto shangon_ports = join(
    port(analog(0xff, IPT_AD_STICK_X | IPF_REVERSE | IPF_SELF_CENTER,
                {.rest = 0x7f, .min = 0x42, .max = 0xbd, .sensitivity = 100, .key_delta = 3})),
    pedal(IPT_AD_STICK_Y, 0x01, 0x01, 0xa2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_BUTTON3), active_low(0xc0, IPT_UNKNOWN)),
    coinage_port,
    port(dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}}),
         dip(0x06, "Difficulty",
             {{0x04, "Easy"}, {0x06, "Normal", is_default}, {0x02, "Hard"}, {0x00, "Hardest"}}),
         dip(0x18, "Time Adj.",
             {{0x10, "Easy"}, {0x18, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         dip(0x20, "Play Music", {{0x00, "Off"}, {0x20, "On", is_default}}),
         dip(0x40, "Unused", {{0x40, "Off", is_default}, {0x00, "On"}}),
         dip(0x80, "Unused", {{0x80, "Off", is_default}, {0x00, "On"}})),
    pedal(IPT_AD_STICK_Y | ipf_player(2), 0x01, 0x01, 0xa2));

// --- ROMs
// -----------------------------------------------------------------------------------------

struct RoadRoms {
    // Three ROMs share this size equally, so it has to divide by 3: 0x30000 gives 0x10000 apiece,
    // and Super Hang-On's 0x18000 gives 0x8000.
    u32 tiles = 0x30000;
    u32 sprites = 0x100000;
    u32 samples = 0x38000;
    u32 road = 0x80000;
};

// A RoadRoms value can be a template argument because its members are public and of plain integer
// type; a private member would stop this from compiling.
template <RoadRoms R>
constexpr auto road_board_roms() {
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
        rom_region(REGION_TYPE_GFX1, R.tiles, REGIONFLAG_DISPOSE),
        rom_series(0, R.tiles / 3, {"", "", ""}), rom_region(REGION_TYPE_GFX2, R.sprites),
        rom_load("", 0, R.sprites), rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
        rom_region(REGION_TYPE_SOUND1, R.samples), rom_load("", 0, R.samples),
        rom_region(REGION_TYPE_CPU3, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
        rom_region(REGION_TYPE_GFX3, R.road), rom_load("", 0, 0x8000)));
}

constexpr auto outrun_roms = road_board_roms<RoadRoms{}>();
constexpr auto shangon_roms = road_board_roms<RoadRoms{
    .tiles = 0x18000, .sprites = 0x120000, .samples = 0x30000, .road = 0x40000}>();

// --- Games
// ----------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord shangon{"shangon", "", "1992", "Super Hang-On", "Sega",
    construct_shangon, shangon_ports, shangon_roms, GAMEFLAG_NOT_WORKING, init_shangon};
constexpr GameRecord outrun{"outrun", "", "1986", "Out Run (set 1)", "Sega",
    construct_outrun, outrun_ports, outrun_roms, ORIENT_ROT0, init_outrun};
// Turbo Outrun takes Out Run's machine, inputs, ROM layout and init as they are, and is flagged as
// not working.
constexpr GameRecord toutrun{"toutrun", "", "19??", "Turbo Outrun (set 1)", "Sega",
    construct_outrun, outrun_ports, outrun_roms, GAMEFLAG_NOT_WORKING, init_outrun};

// Sets 2 and 3 of Out Run share a constructor, which brings the shifted patches and the wrapped
// control word; set 3 changes the init as well. The Super Hang-On bootleg keeps its parent's
// constructor.
constexpr GameRecord games[] = {
    shangon,
    clone_of(shangon, "shangonb", "Super Hang-On (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0, .init_fn = init_shangonb}),
    outrun,
    clone_of(outrun, "outruna", "Out Run (set 2)", {.construct_fn = construct_outruna}),
    clone_of(outrun, "outrunb", "Out Run (set 3)",
             {.construct_fn = construct_outruna, .init_fn = init_outrunb}),
    toutrun,
    clone_of(toutrun, "toutruna", "Turbo Outrun (set 2)"),
};
// clang-format on

}  // namespace
}  // namespace vesk::system16

namespace vesk {
extern const GameTable outrun_games{system16::games};
}  // namespace vesk
