// Pipe Dream and Hatris: a Z80 that runs the game and drives the 8x4-tile video of
// fromance_video.cpp itself, and a Z80 with a YM2610 (Pipe Dream) or a YM2608 (Hatris). Pipe
// Dream's command raises the sound CPU's NMI until it is acknowledged; Hatris' sound program polls
// the flag instead. Pipe Dream adds the shrinkable sprites.
#include "audio/fm/ym2608.h"
#include "audio/fm/ym2610.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/vsystem/fromance_video.h"

namespace vesk {
namespace {

// Index of the second CPU that construct_board adds. The calls that drive its NMI and IRQ lines
// use this number, so the two mdesc_add_cpu calls have to keep their order.
constexpr int sound_cpu = 1;
// Lies just above the eight data bits, so one timer parameter carries both the command byte and
// the choice to raise the NMI.
constexpr int raises_nmi = 0x100;

struct {
    u16 cmd = 0;  // with bit 8 set when it raised the NMI
    u8 cmd_pending = 0;
} board;

// Both fields are handed over one by one, so a field added to board has to be added to this list
// too.
void pipedrm_machine_start() { start_state("pipedrm", board, board.cmd, board.cmd_pending); }

// Puts both windows on bank 0, the first bytes of the second ROM that programs loads for each CPU.
// The bank handlers compute the same 0x10000 when their bank bits are zero.
void pipedrm_reset() {
    bank_select(1, REGION_TYPE_CPU1, 0x10000);
    bank_select(2, REGION_TYPE_CPU2, 0x10000);
}

// --- The command --------------------------------------------------------------------------------

void pipedrm_cmd_deliver(int param) {
    // Bit 8 is kept here and stripped by pipedrm_sound_cmd_r. A command that arrives before the
    // last one is read replaces it.
    board.cmd = u16(param);
    board.cmd_pending = 1;
    if (param & raises_nmi) cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_ASSERT);
}

// The write does not touch the latch itself: command, flag and NMI change together when the timer
// fires. Data 0x42 travels as 0x142.
void pipedrm_cmd_w(u32, u8 data) { timer_fire_once(0, data | raises_nmi, pipedrm_cmd_deliver); }
// Data is a byte, so bit 8 stays clear and the callback leaves the NMI alone; 0x42 arrives as 0x42
// and shows up through cmd_pending.
void hatris_cmd_w(u32, u8 data) { timer_fire_once(0, data, pipedrm_cmd_deliver); }

// The written value is ignored; the write itself acknowledges. The command byte stays in the latch
// and can still be read afterwards. On Hatris the NMI was not raised, so there the call amounts to
// clearing the flag.
void pipedrm_cmd_ack_w(u32, u8) {
    board.cmd_pending = 0;
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_CLEAR);
}

// The main CPU of both games reads this at port 0x25, and Hatris' sound CPU also at port 0x05.
// Reading does not clear the flag.
u8 pipedrm_pending_r(u32) { return board.cmd_pending; }
u8 pipedrm_sound_cmd_r(u32) { return u8(board.cmd); }

// --- Banks --------------------------------------------------------------------------------------

// Bit 3 picks the video page (set: layer B's), bit 6 flips the screen.
void pipedrm_bank_w(u32, u8 data) {
    // Eight banks of 8 KB fill the upper half of the region: bank 5 starts at 0x1a000, and bank 7
    // ends at 0x1ffff, the region's last byte.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7u) * 0x2000);
    // Bit 3 is inverted on its way to bit 1 and bit 6 moves to bit 0, the form fromance_control_w
    // takes: data 0x00 gives 2, data 0x48 gives 1.
    fromance_control_w(0, u8(!bit(data, 3) << 1 | bit(data, 6)));
}

// Two banks of 32 KB; the upper one, at 0x18000, ends exactly with the 0x20000-byte region.
void pipedrm_sound_bank_w(u32, u8 data) {
    bank_select(2, REGION_TYPE_CPU2, bit(data, 0) ? 0x18000 : 0x10000);
}

void pipedrm_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> hatris_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_RAM,     HANDLER_RAM},
    {0xa000, 0xbfff, HANDLER_BANK1,   HANDLER_NOP},  // program ROM
    {0xc000, 0xcfff, HANDLER_RAM,     {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
    {0xd000, 0xffff, fromance_page_r, fromance_page_w},
};

// The palette's last kilobyte is the sprite RAM.
constexpr auto pipedrm_map = amend_map(hatris_map, {
    {0xcc00, 0xcfff, HANDLER_RAM, {HANDLER_RAM, &pipedrm_sprite_ram}},
});

// Ports 0x22 to 0x25 appear twice because reads go to four separate handlers and writes to one; an
// empty entry leaves that direction to the other row.
constexpr MapRow<u8> hatris_io[] = {
    {0x20, 0x20, in_port_0_r,       hatris_cmd_w},
    {0x21, 0x21, in_port_1_r,       fromance_control_w},
    {0x22, 0x22, in_port_2_r,       {}},
    {0x23, 0x23, in_port_3_r,       {}},
    {0x24, 0x24, in_port_4_r,       {}},
    {0x25, 0x25, pipedrm_pending_r, {}},
    {0x22, 0x25, {},                fromance_scroll_w},
};

// The reads stay those of Hatris. The writes differ: commands raise the NMI, and port 0x21 also
// carries the program bank, which pipedrm_bank_w splits off before it passes on the video bits.
constexpr auto pipedrm_io = amend_map(hatris_io, {
    {0x20, 0x20, in_port_0_r, pipedrm_cmd_w},
    {0x21, 0x21, in_port_1_r, pipedrm_bank_w},
});

// Used by both games. RAM from 0x7800 covers the last 2 KB of the 32 KB loaded at the start of the
// region.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK2, HANDLER_NOP},
};

// Reading the command at 0x16 leaves the NMI asserted; it takes the write to 0x17 to release it.
constexpr MapRow<u8> pipedrm_sound_io[] = {
    {0x04, 0x04, {},                  pipedrm_sound_bank_w},
    {0x16, 0x16, pipedrm_sound_cmd_r, {}},
    {0x17, 0x17, {},                  pipedrm_cmd_ack_w},
    {0x18, 0x18, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x19, 0x19, {},                  YM2610_data_a_0_w},
    {0x1a, 0x1a, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x1b, 0x1b, {},                  YM2610_data_b_0_w},
};

// The YM2608's second register set answers at 0x02 and 0x03 as well as at 0x0a and 0x0b. No port
// here switches the bank, so 0x8000 to 0xffff stays where pipedrm_reset put it.
constexpr MapRow<u8> hatris_sound_io[] = {
    {0x02, 0x02, {},                  YM2608_select_b_0_w},
    {0x03, 0x03, {},                  YM2608_data_b_0_w},
    {0x04, 0x04, pipedrm_sound_cmd_r, {}},
    {0x05, 0x05, pipedrm_pending_r,   pipedrm_cmd_ack_w},
    {0x08, 0x08, YM2608_status_a_0_r, YM2608_select_a_0_w},
    {0x09, 0x09, {},                  YM2608_data_a_0_w},
    {0x0a, 0x0a, YM2608_status_b_0_r, YM2608_select_b_0_w},
    {0x0b, 0x0b, {},                  YM2608_data_b_0_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout pipedrm_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = BitOffsets{12, 8, 28, 24, 4, 0, 20, 16}.repeated(2, 32),
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Sprite colours are entries 1024 to 1535 (32 sets of 16). That is where the palette has to end,
// since 0xc000 to 0xcbff holds 1536 two-byte entries and the sprite RAM follows.
constexpr GraphicsDecodeEntry pipedrm_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromance_tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &fromance_tile_layout, 0, 64},
    {REGION_TYPE_GFX3, 0, &pipedrm_sprite_layout, 1024, 32},
};

// Without sprite RAM in the way, all 2048 palette entries can be written, which leaves room for
// twice Pipe Dream's tile colour sets.
constexpr GraphicsDecodeEntry hatris_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromance_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &fromance_tile_layout, 0, 128},
};

constexpr YM2610Interface pipedrm_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {50},
    .irq_handler = {pipedrm_ym_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND2},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

constexpr YM2608Interface hatris_ym2608{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {50},
    .irq_handler = {pipedrm_ym_irq},
    .adpcm_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(50, 50)},
};

// Sets up what the two games share. The caller adds graphics, video functions and the sound chip,
// whose handlers must match the ports in sound_io.
void construct_board(MachineDescription& md, const AddressMap& map, const AddressMap& io,
                     const AddressMap& sound_io) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(map).ports(io).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'500)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = pipedrm_machine_start;
    md.machine_reset_fn = pipedrm_reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 352, 240, {0, 351, 0, 239});
    mdesc_set_palette(md, 2048);
}

void pipedrm_machine(MachineDescription& md) {
    construct_board(md, pipedrm_map, pipedrm_io, pipedrm_sound_io);
    md.gfx_decode_list = pipedrm_graphics;
    mdesc_set_video(md, fromance_vstart, pipedrm_vupdate);
    mdesc_add_sound(md, "ym", pipedrm_ym2610);
}

void hatris_machine(MachineDescription& md) {
    construct_board(md, hatris_map, hatris_io, hatris_sound_io);
    md.gfx_decode_list = hatris_graphics;
    mdesc_set_video(md, fromance_vstart, fromance_vupdate);
    mdesc_add_sound(md, "ym", hatris_ym2608);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};

// N comes from the length of the mask array, and the mask marks the bits above the buttons as
// unused: two buttons give 0xc0, three give 0x80. This holds while the buttons take consecutive
// bits from 0x10 upwards.
template <size_t N>
constexpr auto player(int number, const u16 (&button_masks)[N]) {
    return port(joystick_8way(number, stick), buttons(number, button_masks),
                active_low(u16(0xf0 << N & 0xf0), IPT_UNUSED));
}

constexpr auto coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x30, IPT_UNUSED), active_low(0x40, IPT_SERVICE1),
         active_low(0x80, IPT_UNUSED));

// "Coin A" and "Coin B" share the first bank; the second holds, on Pipe Dream, "Difficulty" (Easy,
// Normal, Hard, Super), "Lives", "Demo Sounds", "Flip Screen", "Training Mode" and "Service Mode",
// on Hatris "Difficulty 1", "Difficulty 2", "Service Mode", "Flip Screen" and "Demo Sounds": on
// bits that are not known.
constexpr auto switches = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

constexpr u16 two_buttons[] = {0x10, 0x20};
constexpr u16 three_buttons[] = {0x10, 0x20, 0x40};

// The order fixes the port numbers the I/O map reads: players at 0 and 1, the two switch banks at
// 2 and 3, coins at 4.
constexpr auto pipedrm_ports =
    join(player(1, two_buttons), player(2, two_buttons), switches, coins);
constexpr auto hatris_ports =
    join(player(1, three_buttons), player(2, three_buttons), switches, coins);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto programs = join(
    rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x10000),
    rom_region(REGION_TYPE_CPU2, 0x20000), rom_load("", 0, 0x8000), rom_load("", 0x10000, 0x10000));

// Layer B's tiles end with a copy of the second half of layer A's.
constexpr auto pipedrm_roms =
    unnamed(join(programs, rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
                 rom_region(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
                 rom_load("", 0, 0x80000), rom_copy(REGION_TYPE_GFX1, 0x80000, 0x80000, 0x80000),
                 rom_region(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
                 rom_interleaved(0, 0x40000, {"", ""}), rom_image(REGION_TYPE_SOUND1, "", 0x80000),
                 rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// Here layer B has a full 1 MB of its own, so nothing is copied from layer A, and there is no
// sprite region.
constexpr auto hatris_roms =
    unnamed(join(programs, rom_image(REGION_TYPE_GFX1, "", 0x100000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_GFX2, "", 0x100000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x20000)));

// --- The games ----------------------------------------------------------------------------------

constexpr auto video_system = "Video System Co.";

constexpr GameRecord pipedrm{"pipedrm",         "",           "1990",
                             "Pipe Dream (US)", video_system, pipedrm_machine,
                             pipedrm_ports,     pipedrm_roms, ORIENT_ROT0};

// clang-format off
constexpr GameRecord games[] = {
    pipedrm,
    clone_of(pipedrm, "pipedrmj", "Pipe Dream (Japan)"),
    {"hatris", "", "1990", "Hatris (Japan)", video_system,
     hatris_machine, hatris_ports, hatris_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other source files.
extern const GameTable pipedrm_games{games};

}  // namespace vesk
