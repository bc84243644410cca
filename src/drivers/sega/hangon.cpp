// Hang-On, Space Harrier and Enduro Racer: the earlier two-68000 boards. The sub 68000 fills the
// road RAM for the Hang-On road generator; the Z80 plays a YM2203 and a Sega PCM, and takes its
// commands from a latch with an NMI.
#include "audio/fm/ym2203.h"
#include "audio/pcm/sega_pcm.h"
#include "drivers/common/games.h"
#include "drivers/sega/system16_custom.h"
#include "drivers/sega/system16_ports.h"
#include "drivers/sega/system16_road.h"

namespace vesk::system16 {
namespace {

// The two arrays hold 16-bit words, as the 68000 handlers address them by word offset. Both CPUs
// and the road drawing work on this one copy: machine_init_road points sys16_roadram at road_ram,
// so a road write needs no further step to reach the generator.
struct HangOn {
    std::array<u16, 0x800> road_ram{};  // 4 KB that both 68000s reach
    std::array<u16, 0x2000> shared{};   // and their 16 KB block
    u16 control = 0;
    u16 analog_select = 0;
} board_ho;

void hangon_machine_start() {
    start_state("hangon", board_ho, board_ho.road_ram, board_ho.shared, board_ho.control,
                board_ho.analog_select);
}

u16 road_ram_r(u32 offset, u16) { return wrapped(board_ho.road_ram, offset); }
// mem_mask tells which bytes of the word the 68000 is driving. A plain assignment instead of
// combine_data would let a byte write destroy the other half of the word.
void road_ram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board_ho.road_ram, offset), data, mem_mask);
}

// Offsets count words from the start of the matched row. Hang-On's rows open 8 KB of the block,
// words 0 to 0xfff, while Space Harrier's and Enduro Racer's open the full 16 KB, words 0 to
// 0x1fff.
u16 hangon_shared_r(u32 offset, u16) { return wrapped(board_ho.shared, offset); }
void hangon_shared_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board_ho.shared, offset), data, mem_mask);
}

// A word of the shared block that the sub CPU polls while it waits for the frame. Its row takes
// no writes: they go on to the block's own row, and so to this word.
template <u32 WordIndex, u32 Pc>
u16 shared_idle_r(u32, u16) {
    // The 68000 has 24 address lines, so the program counter is masked before it is compared. When
    // the read comes from the polling instruction at Pc, the CPU gives up its time until its next
    // interrupt and is handed 0xffff in place of the stored word.
    if ((activecpu_get_reg(REG_PREVIOUSPC) & 0xffffff) == Pc) {
        cpu_spinuntil_int();
        return 0xffff;
    }
    return wrapped(board_ho.shared, WordIndex);
}

// Main and sub CPU both take this as their vblank interrupt, so a hook that is set runs once for
// each of them in a frame. The null test lets the hook stay unset.
void hangon_main_interrupt() {
    if (sys16_vblank_hook) sys16_vblank_hook();
    generate_interrupt(4, LINE_HOLD);
}

void hangon_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    sound_latch_write(1, data & 0xff);
    // The latch is filled before the NMI is pulsed, so that the Z80's handler finds the new
    // command at port 0x40. CPU 1 is the Z80 because construct_board adds it second; changing that
    // order would send the pulse to another CPU.
    cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

void hangon_control_w(u32, u16 data, u16 mem_mask) {
    write_control_latch(board_ho.control, data, mem_mask, 4);
}

u16 hangon_control_r(u32, u16) { return board_ho.control; }

// Which pedal the button reads is chosen by the control latch's bits 2 and 3.
u16 hangon_analog_button_r(u32, u16) {
    int port = -1;
    // Bit 2 is tested first and wins when both are set: a latch of 0x04 or 0x0c reads port 5, 0x08
    // reads port 1. With neither bit set, port stays -1, no input is read and the result is 0.
    if (bit(board_ho.control, 2)) {
        port = 5;
    } else if (bit(board_ho.control, 3)) {
        port = 1;
    }
    return port >= 0 && input_port_read(port) != 0 ? 0xffff : 0;
}

u16 hangon_pedals_r(u32, u16) { return u16(input_port_read(1) << 8 | (input_port_read(5) & 0xff)); }

void enduro_analog_select_w(u32, u16 data, u16 mem_mask) {
    combine_data(board_ho.analog_select, data, mem_mask);
}

// Answers for the channel last written to the same address. The three buttons become full-scale
// readings: with select 4, button bit 1 gives 0xff when set and 0 when clear. The select word is
// compared whole, so a value other than 0, 4, 8 or 0xc reads 0.
u16 enduro_analog_r(u32, u16) {
    const u32 buttons = input_port_read(1);
    switch (board_ho.analog_select) {
    case 0: return bit(buttons, 0) ? 0xff : 0;
    case 4: return bit(buttons, 1) ? 0xff : 0;
    case 8: return bit(buttons, 2) ? 0xff : 0;
    case 0xc: return input_port_read(0);
    default: return 0;
    }
}

// clang-format off
constexpr MapRow<u16> hangon_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_ROM},
    idle_skip<0x20c400, 0x17e6, 0xffff, 0x20c000>(),
    {0x20c000, 0x20ffff, HANDLER_RAM,            {HANDLER_RAM, &sys16_workram}},
    {0x400000, 0x40ffff, sys16_tileram_r,        {sys16_tileram_w, &sys16_tileram}},
    {0x410000, 0x410fff, sys16_textram_r,        {sys16_textram_w, &sys16_textram}},
    {0x600000, 0x600fff, HANDLER_RAM,            {HANDLER_RAM, &sys16_spriteram}},
    {0xa00000, 0xa00fff, HANDLER_RAM,            {sys16_paletteram_w, &paletteram}},
    {0xc68000, 0xc68fff, road_ram_r,             road_ram_w},
    {0xc7e000, 0xc7ffff, hangon_shared_r,        hangon_shared_w},
    {0xe00000, 0xe00001, {},                     hangon_soundcmd_w},
    {0xe00002, 0xe00003, hangon_control_r,       hangon_control_w},
    {0xe00004, 0xe00005, {},                     HANDLER_NOP},
    {0xe02000, 0xe02001, {},                     HANDLER_NOP},
    {0xe03000, 0xe03001, {},                     HANDLER_NOP},
    {0xe01000, 0xe01001, in_port_word_r<2>,      {}},
    {0xe0100a, 0xe0100b, in_port_word_r<3>,      {}},
    {0xe0100c, 0xe0100d, in_port_word_r<4>,      {}},
    {0xe03020, 0xe03021, hangon_analog_button_r, {}},
    {0xe03028, 0xe03029, in_port_word_r<0>,      {}},
    {0xe0302a, 0xe0302b, hangon_pedals_r,        {}},
};

// Rows are matched from the top, so the one-word idle row at 0xc7f000 has to stand above the
// shared block that contains it. Its index, 0x1000 / 2, is that word's distance from 0xc7e000.
constexpr MapRow<u16> hangon_sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                          HANDLER_ROM},
    {0xc68000, 0xc68fff, road_ram_r,                           road_ram_w},
    {0xc7f000, 0xc7f001, shared_idle_r<0x1000 / 2, 0xf66>, {}},
    {0xc7e000, 0xc7ffff, hangon_shared_r,                      hangon_shared_w},
};

// Space Harrier and Enduro Racer.
constexpr MapRow<u16> sharrier_base_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,       {HANDLER_RAM, &sys16_workram}},
    {0x100000, 0x107fff, sys16_tileram_r,   {sys16_tileram_w, &sys16_tileram}},
    {0x108000, 0x108fff, sys16_textram_r,   {sys16_textram_w, &sys16_textram}},
    {0x110000, 0x110fff, HANDLER_RAM,       {sys16_paletteram_w, &paletteram}},
    {0x124000, 0x127fff, hangon_shared_r,   hangon_shared_w},
    {0x130000, 0x130fff, HANDLER_RAM,       {HANDLER_RAM, &sys16_spriteram}},
    {0x140000, 0x140001, {},                hangon_soundcmd_w},
    {0x140002, 0x140003, hangon_control_r,  hangon_control_w},
    {0x140010, 0x140011, in_port_word_r<2>, {}},
    {0x140014, 0x140015, in_port_word_r<3>, {}},
    {0x140016, 0x140017, in_port_word_r<4>, {}},
};

constexpr auto sharrier_map = amend_map(sharrier_base_map, {
    {0x140024, 0x140027, HANDLER_NOP, {}},
    {0xc68000, 0xc68fff, road_ram_r,  road_ram_w},
});

constexpr auto enduror_map = amend_map(sharrier_base_map, {
    {0x140030, 0x140031, enduro_analog_r,   enduro_analog_select_w},
    {0xe00000, 0xe00001, sys16_sub_reset_r, {}},
});

// The sub CPU sees the same 16 KB that the main CPU has at 0x124000, word for word: 0xc7e000 here
// and 0x126000 there both lie 0x2000 bytes in, at word 0x1000.
constexpr MapRow<u16> sharrier_sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,     HANDLER_ROM},
    {0xc68000, 0xc68fff, road_ram_r,      road_ram_w},
    {0xc7c000, 0xc7ffff, hangon_shared_r, hangon_shared_w},
};

// The idle row overlaps the shared block's row in the base map and must be matched ahead of it. It
// polls word 0x1000, not Hang-On's 0x800, as this block starts at 0xc7c000.
constexpr auto enduror_sub_map = amend_map(sharrier_sub_map, {
    {0xc7e000, 0xc7e001, shared_idle_r<0x2000 / 2, 0x4ba>, {}},
});

constexpr MapRow<u8> hangon_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xd000, 0xd000, YM2203_status_0_r, YM2203_select_0_w},
    {0xd001, 0xd001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xe000, 0xe7ff, SEGAPCM_r,         SEGAPCM_w},
    {0xf800, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};

// The last row covers everything from 0x8000 up, the addresses of the two sound chips included. It
// has to stay below their rows, or it would take the chip accesses as plain RAM.
constexpr MapRow<u8> sharrier_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xd000, 0xd000, YM2203_status_0_r, YM2203_select_0_w},
    {0xd001, 0xd001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xe000, 0xe0ff, SEGAPCM_r,         SEGAPCM_w},
    {0x8000, 0xffff, HANDLER_RAM,       HANDLER_RAM},
};

constexpr MapRow<u8> enduror_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xd000, 0xd000, YM2203_status_0_r, YM2203_select_0_w},
    {0xd001, 0xd001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xe000, 0xe7ff, SEGAPCM_r,         SEGAPCM_w},
};

constexpr MapRow<u8> sound_io[] = {
    {0x40, 0x40, sound_latch_r, {}},
};

// No FM chip appears in this memory map: the second bootleg reaches its three YM2203s through
// endurob2_sound_io, so the two tables have to be installed together.
constexpr MapRow<u8> endurob2_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xf7ff, SEGAPCM_r,   SEGAPCM_w},
    {0xf800, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> endurob2_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, {},                YM2203_data_0_w},
    {0x40, 0x40, sound_latch_r,     {}},
    {0x80, 0x80, YM2203_status_1_r, YM2203_select_1_w},
    {0x81, 0x81, {},                YM2203_data_1_w},
    {0xc0, 0xc0, YM2203_status_2_r, YM2203_select_2_w},
    {0xc1, 0xc1, {},                YM2203_data_2_w},
};
// clang-format on

constexpr YM2203Interface hangon_ym2203{
    .num = 1, .baseclock = 4'096'000, .mixing_level = {level_pair(50, 50)}};
constexpr YM2203Interface endurob2_ym2203{
    .num = 3,
    .baseclock = 4'096'000,
    .mixing_level = {level_pair(50, 50), level_pair(50, 50), level_pair(50, 50)}};
constexpr SegaPCMInterface hangon_segapcm{
    .mode = SEGAPCM_MODE_32K, .bank = 11, .region = REGION_TYPE_SOUND1, .volume = 50};
constexpr SegaPCMInterface endurob2_segapcm{
    .mode = SEGAPCM_MODE_15K, .bank = 11, .region = REGION_TYPE_SOUND1, .volume = 50};

// --- Resets
// ---------------------------------------------------------------------------------------

constexpr Layers road_layers(SpriteFormat format, int fg_xoffset) {
    Layers l{.fg_xoffset = fg_xoffset,
             .textmode = 1,
             .bg_priority_mode = -1,
             .bg_priority_value = 0x1800,
             .fg_priority_value = 0x2000,
             .textlayer_lo_max = 0,
             .textlayer_hi_min = 0};
    l.sprite_format = format;
    l.sprite_xoffset = -192;
    return l;
}

constexpr Layers hangon_layers = road_layers(SpriteFormat::hangon, 8);
constexpr Layers sharrier_layers = road_layers(SpriteFormat::sharrier, 8);
constexpr Layers enduror_layers = road_layers(SpriteFormat::sharrier, 13);

// Pairs of an address and the byte for it. The reset function passes the list to apply_patches, so
// they are applied again at each machine reset.
constexpr Patch hangon_patches[] = {{0x83bd, 0x29}, {0x8495, 0x2a}, {0x84f9, 0x2b}};
constexpr Patch sharrier_patches[] = {{0x8112, 0x4a}, {0x83d2, 0x4a}, {0x83d6, 0x4a},
                                      {0x82c4, 0x4a}, {0x82c8, 0x4a}, {0x84d0, 0x4a},
                                      {0x84d4, 0x4a}, {0x85de, 0x4a}, {0x85e2, 0x4a}};

// Space Harrier's and Enduro Racer's page words put quadrant 0 in the top nibble, unlike the
// 16A order that Hang-On keeps.
void update_sharrier_registers() {
    // The layer registers are words inside text RAM, and their byte addresses are halved to index
    // it: 0xe9e / 2 is word 0x74f. The order differs between the groups: the background's page
    // word comes before the foreground's, but the foreground's scroll words come before the
    // background's.
    Layers& l = video.layers;
    set_pages(l.fg_page, sys16_textram[0xe9e / 2], {0, 1, 3, 2});
    set_pages(l.bg_page, sys16_textram[0xe9c / 2], {0, 1, 3, 2});
    // Nine bits are kept, so scroll positions run from 0 to 511: a register of 0x3f0 gives 0x1f0,
    // or 496.
    l.fg_scrollx = sys16_textram[0xff8 / 2] & 0x1ff;
    l.bg_scrollx = sys16_textram[0xffa / 2] & 0x1ff;
    l.fg_scrolly = sys16_textram[0xf24 / 2] & 0x1ff;
    l.bg_scrolly = sys16_textram[0xf26 / 2] & 0x1ff;
}

// Space Harrier's program finds the stick in a word of work RAM.
void update_sharrier() {
    update_sharrier_registers();
    // This runs with the register update and not on a read, so whatever the program left at
    // 0x040492 is replaced. X from port 5 goes in the high byte and Y from port 6 in the low; at
    // rest, with 0x7f on both, the word is 0x7f7f.
    sys16_workram[0x492 / 2] = u16(input_port_read(5) << 8 | (input_port_read(6) & 0xff));
}

template <const Layers& L, void (*Update)(), const auto& Patches, std::array<u8, 8> Colors>
void machine_init_road() {
    video.layers = L;
    video.update_proc = Update;
    apply_patches(Patches);
    // The drawing code gets a pointer to the live road RAM, not a copy. The length is in bytes,
    // 0x1000, though the pointer is to words.
    sys16_roadram = {board_ho.road_ram.data(), u32(sizeof board_ho.road_ram)};
    sys16_road = {.xtable = 0x200 / 2,
                  .colortable = 0x400 / 2,
                  .settable = 0x600 / 2,
                  .solid_base = 0x7c0,
                  .color_base = 0x38,
                  .colors = Colors};
}

// An empty list lets Enduro Racer use the same reset template, whose Patches parameter needs an
// object to refer to.
constexpr std::array<Patch, 0> no_patches{};
constexpr std::array<u8, 8> hangon_colors{4, 2, 0, 3, 5, 2, 1, 1};
constexpr std::array<u8, 8> sharrier_colors{0, 1, 2, 0, 0, 0, 3, 0};

// --- Machines
// -------------------------------------------------------------------------------------

template <const auto& MainMap, const auto& SubMap, const auto& SoundMap, void (*Reset)()>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(MainMap)
        .vblank_irq(hangon_main_interrupt);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'096'000)
        ->memory(SoundMap)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold, 4);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)
        ->memory(SubMap)
        .vblank_irq(hangon_main_interrupt);
    md.machine_start_fn = hangon_machine_start;
    md.machine_reset_fn = Reset;
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns 100 times a frame, which bounds how late one sees another's writes to
    // shared RAM. At 60 frames a second a slice is about 1,667 cycles of a 10 MHz 68000.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 40 * 8, 28 * 8, {0, 319, 0, 223});
    md.gfx_decode_list = sys16_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_hangon, video_update_hangon);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "2203", hangon_ym2203);
    mdesc_add_sound(md, "pcm", hangon_segapcm);
}

constexpr auto construct_hangon =
    construct_board<hangon_map, hangon_sub_map, hangon_sound_map,
                    machine_init_road<hangon_layers, update_16a, hangon_patches, hangon_colors>>;
constexpr auto construct_sharrier = construct_board<
    sharrier_map, sharrier_sub_map, sharrier_sound_map,
    machine_init_road<sharrier_layers, update_sharrier, sharrier_patches, sharrier_colors>>;
// Enduro Racer shares Space Harrier's registers and road colours but not update_sharrier, which
// would write a stick word into work RAM. Its steering comes through enduro_analog_r.
constexpr auto enduror_reset =
    machine_init_road<enduror_layers, update_sharrier_registers, no_patches, sharrier_colors>;
constexpr auto construct_enduror =
    construct_board<enduror_map, enduror_sub_map, enduror_sound_map, enduror_reset>;

void construct_endurob2(MachineDescription& md) {
    // The ordinary board is built first, because the lines below look up its CPU and sound entries
    // by tag and replace their maps and interfaces.
    construct_enduror(md);
    mdesc_find_cpu(md, "sound")->memory(endurob2_sound_map).ports(endurob2_sound_io);
    mdesc_find_sound(md, "2203")->interface = &endurob2_ym2203;
    mdesc_find_sound(md, "pcm")->interface = &endurob2_segapcm;
}

// --- Inits
// ----------------------------------------------------------------------------------------

void init_hangon() {
    sys16_common_init();
    // The 1024 goes with the 0x40000 bytes that hangon_roms reserves for the road; init_sharrier
    // halves the figure as sharrier_roms halves the region. The 0x8000 equals the bytes loaded
    // there.
    sys16_prepare_road(512, 1024, 8, 0, 4, 0x8000);
}

void init_sharrier() {
    sys16_common_init();
    sys16_interleave_sprites(0x100000);
    sys16_prepare_road(512, 512, 0, 0, 4, 0x8000);
}

void init_enduror() {
    sys16_common_init();
    sys16_interleave_sprites(0x100000);
    sys16_prepare_road(512, 1024, 8, 0, 4, 0x8000);
}

// --- Inputs
// ---------------------------------------------------------------------------------------

constexpr auto stick(u32 type, u16 rest, u16 min, u16 max, u8 delta, u32 flags) {
    return port(
        analog(0xff, type | flags,
               {.rest = rest, .min = min, .max = max, .sensitivity = 100, .key_delta = delta}));
}

constexpr u32 centred_reversed = IPF_REVERSE | IPF_SELF_CENTER;

// The order of the join is the port number that the handlers use: 0 steering, 1 first pedal, 2
// switches, 3 coinage, 4 options, 5 second pedal. A port inserted in the middle would shift those
// after it.
constexpr auto hangon_ports = join(
    stick(IPT_AD_STICK_X, 0x7f, 0x48, 0xb7, 3, centred_reversed),
    stick(IPT_AD_STICK_Y, 0x01, 0x00, 0xa2, 16, centred_reversed),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNKNOWN)),
    coinage_port,
    port(demo_sounds(0x01),
         dip(0x06, "Difficulty",
             {{0x04, "Easy"}, {0x06, "Normal", is_default}, {0x02, "Hard"}, {0x00, "Hardest"}}),
         dip(0x18, "Time Adj.",
             {{0x18, "Normal", is_default}, {0x10, "Medium"}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         dip(0x20, "Play Music", {{0x00, "Off"}, {0x20, "On", is_default}})),
    stick(IPT_AD_STICK_Y | ipf_player(2), 0x01, 0x00, 0xa2, 16, centred_reversed));

// Space Harrier's board reads no players' ports: its program takes the stick from the converter
// (through work RAM) and fire from the system port. Ports 0 and 1 stand empty.
constexpr auto unread_port = port(active_low(0xff, IPT_UNKNOWN));

// The two unread ports hold places 0 and 1, which keeps the switches at port 2 and puts the stick
// at 5 and 6, where update_sharrier looks.
constexpr auto sharrier_ports = join(
    unread_port, unread_port,
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1),
         active_low(0x20, IPT_BUTTON1), active_low(0xc0, IPT_UNKNOWN)),
    coinage_port,
    port(dip(0x01, "Cabinet", {{0x00, "Upright", is_default}, {0x01, "Moving"}}), demo_sounds(0x02),
         dip(0x0c, "Lives", {{0x08, "2"}, {0x0c, "3", is_default}, {0x04, "4"}, {0x00, "5"}}),
         dip(0x10, "Add Player Score", {{0x10, "5000000", is_default}, {0x00, "7000000"}}),
         dip(0x20, "Trial Time", {{0x20, "Off", is_default}, {0x00, "On"}}),
         difficulty(0xc0, 0x80, 0xc0, 0x40)),
    stick(IPT_AD_STICK_X, 0x7f, 0x20, 0xdf, 4, IPF_REVERSE),
    stick(IPT_AD_STICK_Y, 0x7f, 0x60, 0x9f, 4, IPF_REVERSE));

// Port 1 is active high because enduro_analog_r takes a set bit as pressed, in the bit order of
// its first three cases.
constexpr auto enduror_ports = join(
    stick(IPT_AD_STICK_X, 0x7f, 0x00, 0xff, 4, centred_reversed),
    port(active_high(0x01, IPT_BUTTON1), active_high(0x02, IPT_BUTTON2),
         active_high(0x04, IPT_STICK_DOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
         active_low(0x08, IPT_SERVICE1), active_low(0x30, IPT_UNKNOWN),
         active_low(0x40, IPT_START1), active_low(0x80, IPT_UNKNOWN)),
    coinage_port,
    port(dip(0x01, "Cabinet", {{0x00, "Upright", is_default}, {0x01, "Moving"}}),
         dip(0x06, "Difficulty",
             {{0x04, "Easy"}, {0x06, "Normal", is_default}, {0x02, "Hard"}, {0x00, "Hardest"}}),
         dip(0x18, "Time Adjust",
             {{0x10, "Easy"}, {0x18, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         dip(0x60, "Time Control",
             {{0x40, "Easy"}, {0x60, "Normal", is_default}, {0x20, "Hard"}, {0x00, "Hardest"}}),
         dip(0x80, "Demo Sounds", {{0x80, "Off"}, {0x00, "On", is_default}})));

// --- ROMs
// -----------------------------------------------------------------------------------------

template <u32 Road>
constexpr auto road_board_roms() {
    // Regions CPU1, CPU2 and CPU3 follow the order in which construct_board adds the CPUs: main,
    // sound, sub. Road sizes the last region but not its load, which stays at 0x8000 bytes.
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
        rom_region(REGION_TYPE_GFX1, 0x30000, REGIONFLAG_DISPOSE),
        rom_series(0, 0x10000, {"", "", ""}), rom_region(REGION_TYPE_GFX2, 0x100000),
        rom_load("", 0, 0x100000), rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
        rom_region(REGION_TYPE_SOUND1, 0x20000), rom_load("", 0, 0x20000),
        rom_region(REGION_TYPE_CPU3, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
        rom_region(REGION_TYPE_GFX3, Road), rom_load("", 0, 0x8000)));
}

constexpr auto hangon_roms = road_board_roms<0x40000>();
constexpr auto sharrier_roms = road_board_roms<0x20000>();

// --- Games
// ----------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord enduror{"enduror", "", "1985", "Enduro Racer", "Sega",
    construct_enduror, enduror_ports, hangon_roms, GAMEFLAG_NOT_WORKING, init_enduror};

// The Enduro Racer parent is flagged as not working, while its bootlegs replace the flags with
// ORIENT_ROT0. The second bootleg also swaps in its own constructor for the three-chip sound
// board.
constexpr GameRecord games[] = {
    {"hangon", "", "1985", "Hang-On", "Sega",
     construct_hangon, hangon_ports, hangon_roms, ORIENT_ROT0, init_hangon},
    {"sharrier", "", "1985", "Space Harrier", "Sega",
     construct_sharrier, sharrier_ports, sharrier_roms, ORIENT_ROT0, init_sharrier},
    enduror,
    clone_of(enduror, "endurobl", "Enduro Racer (bootleg set 1)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    clone_of(enduror, "endurob2", "Enduro Racer (bootleg set 2)",
             {.manufacturer = "bootleg", .construct_fn = construct_endurob2,
              .flags = ORIENT_ROT0}),
};
// clang-format on

}  // namespace
}  // namespace vesk::system16

namespace vesk {
// A const object at namespace scope is private to its source file by default. The extern makes the
// table visible to the rest of the program, though games itself stays in the unnamed namespace.
extern const GameTable hangon_games{system16::games};
}  // namespace vesk
