// Taito's Super Chase board: a 68EC020 and a 68000 that share a block of RAM, which the 68000
// sees as 16-bit words, a TC0480SCP that both write, the F3 sound board, a serial EEPROM and
// Gunbuster's sprites. The wheel is read with the pedals and a gun.
#include <algorithm>

#include "drivers/taito/gunbustr.h"
#include "drivers/taito/taito_f3_audio.h"
#include "drivers/taito/taito_sprite_map.h"
#include "drivers/taito/tc0480scp.h"

namespace vesk {
namespace {

// CPUs are numbered in the order construct_superchs adds them: main is 0, f3_sound_board's comes
// next, and the 68000 follows as 2. Moving those calls changes this number.
constexpr int second_cpu = 2;

MappedRam<u32> work_ram;
MappedRam<u32> sprite_ram;
MappedRam<u32> shared_ram;
MappedRam<u32> palette_ram;

// The first three arguments after the name in superchs_start put each field into saved states.
// second_held starts false, so the 68000 runs until the main program writes a word with bit 9
// clear to cpua_ctrl_w.
struct {
    u16 coin_word = 0;
    int steer = 0;
    bool second_held = false;
} board;

// Drives the reset line from the stored flag, so the control write, a machine reset and a loaded
// state all lead to the same line level.
void apply_second_cpu() {
    cpu_drive_reset_line(second_cpu, board.second_held ? LINE_ASSERT : LINE_CLEAR);
}

// Loading a state restores second_held but does not move the reset line, hence the postload call.
void superchs_start() {
    start_state("superchs", board, board.coin_word, board.steer, board.second_held);
    ss_register_postload_func(apply_second_cpu);
    f3snd_start();
}

// second_held keeps what the program last wrote; a reset only drives the line from it again.
void superchs_reset() {
    f3snd_reset();
    apply_second_cpu();
}

u32 input_r(u32 offset, u32) {
    if (offset == 0) return ec020_input_word0();
    if (offset == 1) return u32(board.coin_word) << 16;
    return 0xffffffff;
}

void input_w(u32 offset, u32 data, u32 mem_mask) {
    ec020_input_w(offset, data, mem_mask, false, board.coin_word);
}

// The digital wheel turns towards its switches' direction by at most 2 a read.
void update_steering() {
    // Bit 4 of port 6 chooses the mode: clear takes the paddle's position at once, set steers from
    // the switches.
    const u32 digital = input_port_read(6);
    if (!bit(digital, 4)) {
        board.steer = int(input_port_read(2) & 0xffff);
        return;
    }
    // Left aims at 0xff, right at 0 and neither at the centre, 0x80. With both held the next line
    // wins and the target is 0.
    int target = bit(digital, 2) ? 0xff : 0x80;
    if (bit(digital, 3)) target = 0;
    // Clamping the difference keeps the wheel from overshooting: from 0x80 with left held it goes
    // 0x82, 0x84 and so on to 0xfe, then by 1 to 0xff, 64 reads in all.
    board.steer += std::clamp(target - board.steer, -2, 2);
}

// From the top byte down the dword holds wheel, brake and the two pedal ports. The brake switch is
// active low, so a pressed one reads as 0xff. A centred wheel with nothing pressed gives
// 0x80000000. Each read also moves the digital wheel one step, so an extra read speeds up the
// steering.
u32 stick_r(u32, u32) {
    update_steering();
    const u32 brake = bit(input_port_read(6), 0) ? 0 : 0xff;
    return u32(board.steer) << 24 | brake << 16 | (input_port_read(4) & 0xff) << 8 |
           (input_port_read(5) & 0xff);
}

// Any write but one of the top byte alone interrupts the first CPU.
void stick_w(u32, u32, u32 mem_mask) {
    if (mem_mask != 0x00ffffff) cpu_set_irq_line(0, 3, LINE_HOLD);
}

// Set bits in mem_mask mark what the access leaves alone, so a write that misses any of bits 8 to
// 15 is ignored; both control bits lie there. 0x8200 releases the 68000 and interrupts the first
// CPU, while 0 holds the 68000.
void cpua_ctrl_w(u32, u32 data, u32 mem_mask) {
    if (mem_mask & 0xff00) return;
    board.second_held = !bit(data, 9);
    apply_second_cpu();
    if (bit(data, 15)) cpu_set_irq_line(0, 3, LINE_HOLD);
}

// Word 2n of the 68000's view is the upper half of dword n, word 2n + 1 the lower.
u16 shared_r(u32 offset, u16) {
    const u32 dword = shared_ram[offset / 2];
    return bit(offset, 0) ? u16(dword) : u16(dword >> 16);
}

// The 16-bit mask is widened so that the other half of the dword stays untouched. For an even word
// with mask 0x00ff, the inverted mask 0xff00 moves up to 0xff000000, and inverting again gives
// 0x00ffffff: only the top byte changes.
void shared_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 shift = bit(offset, 0) ? 0 : 16;
    combine_data(shared_ram[offset / 2], u32(data) << shift, ~(u32(u16(~mem_mask)) << shift));
}

// Both programs wait for their interrupts here.
u32 main_speedup_r(u32, u32) {
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0x702) cpu_spinuntil_int();
    return work_ram[0];
}

// Address 0x80000a is word 5 of the 68000's view, which shared_r would find in the lower half of
// dword 2. The value is therefore the one the map's own handler gives; only the wait at that
// program address is added.
u16 sub_speedup_r(u32, u16) {
    if (activecpu_get_reg(REG_PREVIOUSPC) == 0x454) cpu_spinuntil_int();
    return u16(shared_ram[2]);
}

// These take over reads of just the polled addresses, so writes still go through the maps.
void init_superchs() {
    install_mem_read32_handler(0, 0x100000, 0x100003, main_speedup_r);
    install_mem_read16_handler(second_cpu, 0x80000a, 0x80000b, sub_speedup_r);
}

// gfxnum 1 is the second entry of graphics, the tiles in GFX1, so the order of that table matters
// here.
bool superchs_video_start() {
    return tc0480scp_start({.gfxnum = 1, .x_offset = 32, .y_offset = 8, .text_xoffs = -1});
}

void superchs_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ec020_draw_backgrounds(bitmap, clip);
    constexpr u32 primasks[4] = {0xfffc, 0xfff0, 0xff00, 0};
    if (sprite_ram.base) {
        ec020_draw_sprites(bitmap, clip, sprite_ram.span(), primasks, 48, -116,
                           {.colour_bits = 0x100});
    }
}

// clang-format off
constexpr MapRow<u32> main_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x100000, 0x11ffff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x140000, 0x141fff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x180000, 0x18ffff, tc0480scp_ram32_r,  tc0480scp_ram32_w},
    {0x1b0000, 0x1b002f, tc0480scp_ctrl32_r, tc0480scp_ctrl32_w},
    {0x200000, 0x20ffff, HANDLER_RAM,        {HANDLER_RAM, &shared_ram}},
    {0x240000, 0x240003, {},                 cpua_ctrl_w},
    {0x280000, 0x287fff, HANDLER_RAM,        {ec020_palette_rgb_w<palette_ram, 8192>, &palette_ram}},
    {0x2c0000, 0x2c07ff, HANDLER_RAM,        {HANDLER_RAM, &f3_shared_ram}},
    {0x300000, 0x300007, input_r,            input_w},
    {0x340000, 0x340003, stick_r,            stick_w},
};

// The 0x8000 words at 0x800000 are the same memory as the 0x4000 dwords at 0x200000 in main_map.
// The rows at 0x200000 here are the 68000's own RAM.
constexpr MapRow<u16> sub_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM, HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM, HANDLER_RAM},
    {0x600000, 0x60ffff, {},          tc0480scp_ram_w},
    {0x800000, 0x80ffff, shared_r,    shared_w},
    {0xa00000, 0xa001ff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX2, 0, &taito_chunk_16x16_layout, 0, 512},
    {REGION_TYPE_GFX1, 0, &taito_scp_tile_layout, 0, 512},
};

constexpr u8 default_eeprom[128] = {
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x53, 0x00, 0x2e, 0x00, 0x43, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0xff, 0xff, 0xff, 0xff, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
    0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x80, 0xff, 0xff, 0xff, 0xff,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff};

constexpr F3SoundTraits superchs_sound{.three_banks = false, .es5505_clock = 13'343'000};

void construct_superchs(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68EC020, 16'000'000)->memory(main_map).vblank_irq(gen_irq2_hold);
    f3_sound_board(md, superchs_sound);
    mdesc_add_cpu(md, "sub", CPU_M68000, 16'000'000)->memory(sub_map).vblank_irq(gen_irq4_hold);
    mdesc_set_timing(md, 60, 0);
    // The CPUs take turns in eight slices a frame, which bounds how late one sees what another
    // wrote to shared RAM.
    md.slices_per_frame = 8;
    md.machine_start_fn = superchs_start;
    md.machine_reset_fn = superchs_reset;
    md.nvram_fn = ec020_eeprom_nvram<default_eeprom>;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 255});
    md.gfx_decode_list = graphics;
    // One dword a colour: 0x280000 to 0x287fff holds 8192 of them, the same count that
    // ec020_palette_rgb_w is given.
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, superchs_video_start, superchs_video_update);
}

// Where the buttons lie in the words is not known beyond the EEPROM's bit.
constexpr auto ports = join(
    port(unknown_switches<0xffff>()),
    port(active_low(0x007f, IPT_UNKNOWN), active_high(0x0080, IPT_UNUSED),
         active_low(0x0100, IPT_COIN1), active_low(0x0200, IPT_COIN2),
         active_low(0x0400, IPT_START1), active_low(0x0800, IPT_BUTTON1),
         active_low(0x1000, IPT_BUTTON2), active_low(0xe000, IPT_UNKNOWN)),
    port(analog(0xff, IPT_PADDLE, {.rest = 0x80, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(active_high(0xff, IPT_UNUSED)),
    port(analog(0xff, IPT_PEDAL, {.rest = 0x00, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(analog(0xff, IPT_PEDAL | ipf_player(2),
                {.rest = 0x00, .min = 0x00, .max = 0xff, .sensitivity = 50})),
    port(active_low(0x01, IPT_BUTTON3), active_high(0x04, IPT_STICK_LEFT),
         active_high(0x08, IPT_STICK_RIGHT), on_when_high(0x10, "Digital Steering"),
         active_high(0xe2, IPT_UNUSED)));

// Interleaved sizes are per file: four of 0x40000 fill the first region, and two of 0x20000 fill
// the 68000's 0x40000 bytes.
constexpr auto superchs_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x40000, {"", "", "", ""}),
         rom_region(REGION_TYPE_CPU2, 0x140000), rom_interleaved(0x100000, 0x20000, {"", ""}),
         rom_region(REGION_TYPE_CPU3, 0x40000), rom_interleaved(0, 0x20000, {"", ""}),
         rom_image(REGION_TYPE_GFX1, "", 0x200000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_GFX2, "", 0x800000, REGIONFLAG_DISPOSE),
         rom_image(REGION_TYPE_USER1, "", 0x80000), rom_image(REGION_TYPE_SOUND1, "", 0x1000000)));

constexpr GameRecord games[] = {
    {"superchs", "", "1992", "Super Chase - Criminal Termination (US)", "Taito America Corporation",
     construct_superchs, ports, superchs_roms, ORIENT_ROT0, init_superchs},
};

}  // namespace

extern const GameTable superchs_games{games};

}  // namespace vesk
