// Data East's first 68000 board family: a 68000 with the three playfields and the sprites of
// dec0_video.cpp, and a sound CPU with a YM2203, a YM3812 and an OKI M6295. The earlier games
// have a 6502 for the sound, the later a HuC6280. Robocop and Hippodrome add a HuC6280 that
// shares RAM with the 68000, and Hippodrome's also writes playfield 3. Sly Spy and Boulder Dash
// reach their playfields through windows whose meaning a counter, stepped by reads, changes.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/okim6295.h"
#include "cpu/h6280/h6280.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m68000/m68000.h"
#include "drivers/dataeast/dec0_video.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> robocop_shared_ram;  // the sub-CPU's 8 KB at 1f2000

struct {
    std::array<u8, 256> hippodrm_shared{};
    u8 slyspy_state = 0;  // 0-3
} board;

void machine_start_dec0() { start_state("dec0", board, board.hippodrm_shared, board.slyspy_state); }

u32 previous_pc() { return activecpu_get_reg(REG_PREVIOUSPC); }

u16 port_pair(int low, int high) {
    return u16((input_port_read(low) & 0xff) | (input_port_read(high) & 0xff) << 8);
}

// A dial of twelve positions, one line low for each.
u16 rotary_code(int port) { return u16(~(1u << ((input_port_read(port) & 0xff) * 12 / 256))); }

// --- The 68000's controls -----------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& dec0_sound_w = lsb_w<command_w<sound_command>>;

u16 dec0_controls_r(u32 offset, u16) {
    switch (offset) {
    case 0: return port_pair(0, 1);
    case 1: return u16(input_port_read(2));
    case 2: return port_pair(3, 4);
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped memory address %06x\n",
                         previous_pc(), 0x30c000 + 2 * offset);
        return 0xffff;
    }
}

u16 dec0_rotary_r(u32 offset, u16) {
    switch (offset) {
    case 0: return rotary_code(5);
    case 4: return rotary_code(6);
    default: error_log_printf("Unknown rotary read at 300000 %02x\n", offset); return 0;
    }
}

void dec0_control_w(u32 offset, u16 data, u16 mem_mask) {
    switch (offset) {
    case 0: dec0_priority_w(0, data, mem_mask); break;
    case 1: dec0_update_sprites_w(); break;
    case 2: dec0_sound_w(0, data, mem_mask); break;
    case 4:
    case 6: break;
    default:
        error_log_printf("CPU #0 PC %06x: warning - write %02x to unmapped memory address %06x\n",
                         previous_pc(), data, 0x30c010 + 2 * offset);
        break;
    }
}

u16 midres_controls_r(u32 offset, u16) {
    switch (offset) {
    case 0: return port_pair(0, 1);
    case 1: return port_pair(3, 4);
    case 2: return rotary_code(5);
    case 3: return rotary_code(6);
    case 4: return u16(input_port_read(2));
    case 6: return 0;
    default:
        error_log_printf("PC %06x unknown control read at %02x\n", previous_pc(),
                         0x180000 + offset);
        return 0xffff;
    }
}

u16 slyspy_controls_r(u32 offset, u16) {
    switch (offset) {
    case 0: return port_pair(3, 4);
    case 1: return port_pair(0, 1);
    case 2: return u16(input_port_read(2));
    default: error_log_printf("Unknown control read at 30c000 %d\n", offset); return 0xffff;
    }
}

void slyspy_control_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 0) dec0_sound_w(0, data, mem_mask);
    if (offset == 1) dec0_priority_w(0, data, mem_mask);
}

// --- Sly Spy's address trap ---------------------------------------------------------------------

// Where a write to one of the six windows goes, in each state of the counter.
enum class Trap { log, pf1_control, pf2_control, pf1_tables, pf2_tables, pf1_data, pf2_data };

constexpr Trap trap_table[6][4] = {
    {Trap::pf2_control, Trap::log, Trap::pf2_data, Trap::pf1_data},  // 240000
    {Trap::pf2_tables, Trap::log, Trap::pf1_data, Trap::log},        // 242000
    {Trap::pf2_data, Trap::log, Trap::log, Trap::log},               // 246000
    {Trap::pf1_control, Trap::pf1_data, Trap::log, Trap::pf2_data},  // 248000
    {Trap::pf1_tables, Trap::pf2_data, Trap::log, Trap::log},        // 24c000
    {Trap::pf1_data, Trap::log, Trap::pf1_data, Trap::log},          // 24e000
};

constexpr u32 trap_address[6] = {0x240000, 0x242000, 0x246000, 0x248000, 0x24c000, 0x24e000};

// Words 0-7 the first register file, 8-15 the second.
template <auto& Control0, auto& Control1>
void trap_control_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset < 8) Control0(offset, data, mem_mask);
    if (offset >= 8 && offset < 16) Control1(offset - 8, data, mem_mask);
}

// Words 0-63 the column table, 512-767 the row table.
void trap_tables_w(MappedRam<u16>& columns, MappedRam<u16>& rows, u32 offset, u16 data,
                   u16 mem_mask) {
    if (offset < 64) combine_data(columns[offset], data, mem_mask);
    if (offset >= 512 && offset < 768) combine_data(rows[offset - 512], data, mem_mask);
}

template <int Window>
void slyspy_trap_w(u32 offset, u16 data, u16 mem_mask) {
    const u8 state = board.slyspy_state & 3;
    switch (trap_table[Window][state]) {
    case Trap::pf1_control:
        trap_control_w<dec0_pf1_control_0_w, dec0_pf1_control_1_w>(offset, data, mem_mask);
        break;
    case Trap::pf2_control:
        trap_control_w<dec0_pf2_control_0_w, dec0_pf2_control_1_w>(offset, data, mem_mask);
        break;
    case Trap::pf1_tables:
        trap_tables_w(dec0_pf1_colscroll, dec0_pf1_rowscroll, offset, data, mem_mask);
        break;
    case Trap::pf2_tables:
        trap_tables_w(dec0_pf2_colscroll, dec0_pf2_rowscroll, offset, data, mem_mask);
        break;
    case Trap::pf1_data: dec0_pf1_data_w(offset, data, mem_mask); break;
    case Trap::pf2_data: dec0_pf2_data_w(offset, data, mem_mask); break;
    case Trap::log:
        error_log_printf("Wrote to %06x %02x at %04x %04x (Trap %02x)\n", trap_address[Window],
                         offset, previous_pc(), data, state);
        break;
    }
}

constexpr auto& slyspy_240000_w = slyspy_trap_w<0>;
constexpr auto& slyspy_242000_w = slyspy_trap_w<1>;
constexpr auto& slyspy_246000_w = slyspy_trap_w<2>;
constexpr auto& slyspy_248000_w = slyspy_trap_w<3>;
constexpr auto& slyspy_24c000_w = slyspy_trap_w<4>;
constexpr auto& slyspy_24e000_w = slyspy_trap_w<5>;

u16 slyspy_state_r(u32, u16) {
    board.slyspy_state = u8((board.slyspy_state + 1) & 3);
    return 0;
}

void slyspy_state_w(u32, u16, u16) { board.slyspy_state = 0; }

// --- The sub-CPUs' shared RAM -------------------------------------------------------------------

u16 robocop_68000_share_r(u32 offset, u16) { return robocop_shared_ram[offset]; }

// The last byte of the 68000's window interrupts the sub-CPU.
void robocop_68000_share_w(u32 offset, u16 data, u16) {
    robocop_shared_ram[offset] = u8(data);
    if (offset == 0x7ff) cpu_set_irq_line(2, 0, LINE_HOLD);
}

// The 68000's window is larger than the 256 bytes; the RAM's address lines repeat it.
u16 hippodrm_68000_share_r(u32 offset, u16) {
    if (offset == 0) cpu_yield_until_timeslice();
    return wrapped(board.hippodrm_shared, offset);
}

void hippodrm_68000_share_w(u32 offset, u16 data, u16) {
    wrapped(board.hippodrm_shared, offset) = u8(data);
}

void hippodrm_sprite_mirror_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(dec0_spriteram[offset], data, mem_mask);
}

u8 hippodrm_shared_r(u32 offset) { return wrapped(board.hippodrm_shared, offset); }
void hippodrm_shared_w(u32 offset, u8 data) { wrapped(board.hippodrm_shared, offset) = data; }

// --- Maps ---------------------------------------------------------------------------------------

// Sly Spy's rows that only hold the RAM its trap windows reach: a write there does nothing.
void storage_w(u32, u16, u16) {}

// clang-format off
constexpr MapRow<u16> dec0_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,     HANDLER_ROM},
    {0x240000, 0x240007, {},              dec0_pf1_control_0_w},
    {0x240010, 0x240017, {},              dec0_pf1_control_1_w},
    {0x242000, 0x24207f, {},              {HANDLER_RAM, &dec0_pf1_colscroll}},
    {0x242400, 0x2427ff, {},              {HANDLER_RAM, &dec0_pf1_rowscroll}},
    {0x242800, 0x243fff, HANDLER_RAM,     HANDLER_RAM},
    {0x244000, 0x245fff, HANDLER_RAM,     {dec0_pf1_data_w, &dec0_pf1_data}},
    {0x246000, 0x246007, {},              dec0_pf2_control_0_w},
    {0x246010, 0x246017, {},              dec0_pf2_control_1_w},
    {0x248000, 0x24807f, {},              {HANDLER_RAM, &dec0_pf2_colscroll}},
    {0x248400, 0x2487ff, {},              {HANDLER_RAM, &dec0_pf2_rowscroll}},
    {0x24a000, 0x24a7ff, HANDLER_RAM,     {dec0_pf2_data_w, &dec0_pf2_data}},
    {0x24c000, 0x24c007, {},              dec0_pf3_control_0_w},
    {0x24c010, 0x24c017, {},              dec0_pf3_control_1_w},
    {0x24c800, 0x24c87f, HANDLER_RAM,     {HANDLER_RAM, &dec0_pf3_colscroll}},
    {0x24cc00, 0x24cfff, {},              {HANDLER_RAM, &dec0_pf3_rowscroll}},
    {0x24d000, 0x24d7ff, HANDLER_RAM,     {dec0_pf3_data_w, &dec0_pf3_data}},
    {0x300000, 0x30001f, dec0_rotary_r,   {}},
    {0x30c000, 0x30c00b, dec0_controls_r, {}},
    {0x30c010, 0x30c01f, {},              dec0_control_w},
    {0x310000, 0x3107ff, HANDLER_RAM,     {deco16_palette_rg_w, &paletteram16}},
    {0x314000, 0x3147ff, HANDLER_RAM,     {deco16_palette_b_w,  &paletteram16_2}},
    {0xff8000, 0xffbfff, HANDLER_RAM,     HANDLER_RAM},
    {0xffc000, 0xffc7ff, HANDLER_RAM,     {HANDLER_RAM, &dec0_spriteram}},
};

constexpr auto robocop_map = amend_map(dec0_map, {
    {0x180000, 0x180fff, robocop_68000_share_r, robocop_68000_share_w},
});

constexpr auto hippodrm_map = amend_map(dec0_map, {
    {0x180000, 0x180fff, hippodrm_68000_share_r, hippodrm_68000_share_w},
    {0xffc800, 0xffcfff, {},                     hippodrm_sprite_mirror_w},
});

constexpr MapRow<u16> slyspy_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x200000, 0x2007ff, {},                {storage_w, &dec0_pf2_data}},
    {0x202000, 0x203fff, {},                {storage_w, &dec0_pf1_data}},
    {0x232000, 0x23207f, {},                {storage_w, &dec0_pf2_colscroll}},
    {0x232400, 0x2327ff, {},                {storage_w, &dec0_pf2_rowscroll}},
    {0x23c000, 0x23c07f, {},                {storage_w, &dec0_pf1_colscroll}},
    {0x23c400, 0x23c7ff, {},                {storage_w, &dec0_pf1_rowscroll}},
    {0x240000, 0x241fff, {},                slyspy_240000_w}, 
    {0x242000, 0x243fff, {},                slyspy_242000_w}, 
    {0x244000, 0x244001, slyspy_state_r,    HANDLER_NOP},
    {0x246000, 0x247fff, {},                slyspy_246000_w}, 
    {0x248000, 0x249fff, {},                slyspy_248000_w}, 
    {0x24a000, 0x24a001, {},                slyspy_state_w},
    {0x24c000, 0x24dfff, {},                slyspy_24c000_w}, 
    {0x24e000, 0x24ffff, {},                slyspy_24e000_w}, 
    {0x300000, 0x300007, {},                dec0_pf3_control_0_w},
    {0x300010, 0x300017, {},                dec0_pf3_control_1_w},
    {0x300800, 0x30087f, {},                {HANDLER_RAM, &dec0_pf3_colscroll}},
    {0x300c00, 0x300fff, {},                {HANDLER_RAM, &dec0_pf3_rowscroll}},
    {0x301000, 0x3017ff, {},                {dec0_pf3_data_w, &dec0_pf3_data}},
    {0x304000, 0x307fff, HANDLER_RAM,       HANDLER_RAM},
    {0x308000, 0x3087ff, HANDLER_RAM,       {HANDLER_RAM, &dec0_spriteram}},
    {0x310000, 0x3107ff, HANDLER_RAM,       {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x314000, 0x314003, {},                slyspy_control_w},
    {0x314008, 0x31400f, slyspy_controls_r, {}},
};

constexpr MapRow<u16> midres_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x100000, 0x103fff, HANDLER_RAM,       HANDLER_RAM},
    {0x120000, 0x1207ff, HANDLER_RAM,       {HANDLER_RAM, &dec0_spriteram}},
    {0x140000, 0x1407ff, {},                {paletteram16_xxxxBBBBGGGGRRRR_w, &paletteram16}},
    {0x160000, 0x160001, {},                dec0_priority_w},
    {0x180000, 0x18000f, midres_controls_r, {}},
    {0x180008, 0x18000f, {},                HANDLER_NOP},
    {0x1a0000, 0x1a0001, {},                dec0_sound_w},
    {0x200000, 0x200007, {},                dec0_pf2_control_0_w},
    {0x200010, 0x200017, {},                dec0_pf2_control_1_w},
    {0x220000, 0x2207ff, {},                {dec0_pf2_data_w, &dec0_pf2_data}},
    {0x220800, 0x220fff, {},                dec0_pf2_data_w},
    {0x240000, 0x24007f, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf2_colscroll}},
    {0x240400, 0x2407ff, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf2_rowscroll}},
    {0x280000, 0x280007, {},                dec0_pf3_control_0_w},
    {0x280010, 0x280017, {},                dec0_pf3_control_1_w},
    {0x2a0000, 0x2a07ff, {},                {dec0_pf3_data_w, &dec0_pf3_data}},
    {0x2c0000, 0x2c007f, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf3_colscroll}},
    {0x2c0400, 0x2c07ff, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf3_rowscroll}},
    {0x300000, 0x300007, {},                dec0_pf1_control_0_w},
    {0x300010, 0x300017, {},                dec0_pf1_control_1_w},
    {0x320000, 0x321fff, HANDLER_RAM,       {dec0_pf1_data_w, &dec0_pf1_data}},
    {0x340000, 0x34007f, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf1_colscroll}},
    {0x340400, 0x3407ff, HANDLER_RAM,       {HANDLER_RAM, &dec0_pf1_rowscroll}},
};

constexpr MapRow<u8> dec0_sound_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0800, {},                  YM2203_select_0_w},
    {0x0801, 0x0801, {},                  YM2203_data_0_w},
    {0x1000, 0x1000, {},                  YM3812_select_0_w},
    {0x1001, 0x1001, {},                  YM3812_data_0_w},
    {0x3000, 0x3000, sound_latch_r,       {}},
    {0x3800, 0x3800, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

// Where a HuC6280 sound board decodes its chips.
struct SoundWiring {
    u32 ym3812;
    u32 ym2203;
    u32 oki;
    u32 latch;
    bool quiet_0a0000 = false;  // a port whose reads the board answers with nothing
};

template <SoundWiring W>
constexpr MapRow<u8> huc6280_sound_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,         HANDLER_ROM},
    {W.ym3812, W.ym3812, {},                  YM3812_select_0_w},
    {W.ym3812 + 1, W.ym3812 + 1, {},          YM3812_data_0_w},
    {W.ym2203, W.ym2203, {},                  YM2203_select_0_w},
    {W.ym2203 + 1, W.ym2203 + 1, {},          YM2203_data_0_w},
    {W.oki, W.oki + 1, OKIM6295_status_0_r,   OKIM6295_data_0_w},
    {W.latch, W.latch + 1, sound_latch_r,     {}},
    {0x0a0000, 0x0a0001, W.quiet_0a0000 ? ReadHandler<u8>{HANDLER_NOP} : ReadHandler<u8>{}, {}},
    {0x1f0000, 0x1f1fff, HANDLER_RAM,         HANDLER_RAM},
    {0x1ff402, 0x1ff403, {},                  h6280_irq_status_w},
};

constexpr auto& slyspy_sound_map = huc6280_sound_map<SoundWiring{
    .ym3812 = 0x090000, .ym2203 = 0x0b0000, .oki = 0x0e0000, .latch = 0x0f0000,
    .quiet_0a0000 = true}>;
constexpr auto& midres_sound_map = huc6280_sound_map<SoundWiring{
    .ym3812 = 0x108000, .ym2203 = 0x118000, .oki = 0x130000, .latch = 0x138000}>;

constexpr MapRow<u8> robocop_sub_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM, HANDLER_ROM},
    {0x1f0000, 0x1f1fff, HANDLER_RAM, HANDLER_RAM},
    {0x1f2000, 0x1f3fff, HANDLER_RAM, {HANDLER_RAM, &robocop_shared_ram}},
    {0x1ff402, 0x1ff403, {},          h6280_irq_status_w},
};

constexpr MapRow<u8> hippodrm_sub_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x180000, 0x1800ff, hippodrm_shared_r,    hippodrm_shared_w},
    {0x1a0000, 0x1a001f, {},                   dec0_pf3_control_8bit_w},
    {0x1a1000, 0x1a17ff, dec0_pf3_data_8bit_r, dec0_pf3_data_8bit_w},
    {0x1f0000, 0x1f1fff, HANDLER_RAM,          HANDLER_RAM},
    {0x1ff402, 0x1ff403, in_port_5_r,          h6280_irq_status_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

void dec0_sound_irq(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }
void dec0_sound_irq2(int state) { cpu_set_irq_line(1, 1, line_state(state != 0)); }

constexpr YM2203Interface dec0_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(90, 35)}};
constexpr YM3812Interface dec0_ym3812_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {40}, .irq_handler = {dec0_sound_irq}};
constexpr YM3812Interface slyspy_ym3812_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {40}, .irq_handler = {dec0_sound_irq2}};
constexpr OKIM6295Interface dec0_okim6295_interface{
    .num = 1, .frequency = {7757}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {80}};

template <void (*Update)(Bitmap*, const Rectangle*)>
void construct_dec0_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(dec0_map).vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(dec0_sound_map);
    md.machine_start_fn = machine_start_dec0;
    mdesc_set_timing(md, 57.41f, 529);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = dec0_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_dec0, Update);
    mdesc_add_sound(md, "", dec0_ym2203_interface);
    mdesc_add_sound(md, "opl", dec0_ym3812_interface);
    mdesc_add_sound(md, "oki", dec0_okim6295_interface);
}

constexpr auto& construct_hbarrel = construct_dec0_board<video_update_hbarrel>;
constexpr auto& construct_baddudes = construct_dec0_board<video_update_baddudes>;
constexpr auto& construct_birdtry = construct_dec0_board<video_update_birdtry>;
constexpr auto& construct_robocopb = construct_dec0_board<video_update_robocop>;

void construct_robocop(MachineDescription& md) {
    construct_robocopb(md);
    mdesc_find_cpu(md, "main")->memory(robocop_map);
    mdesc_add_cpu(md, "sub", CPU_H6280, 1'342'325)->memory(robocop_sub_map);
    md.slices_per_frame = 50;
}

void construct_hippodrm(MachineDescription& md) {
    construct_dec0_board<video_update_hippodrm>(md);
    mdesc_find_cpu(md, "main")->memory(hippodrm_map);
    mdesc_add_cpu(md, "sub", CPU_H6280, 1'342'325)->memory(hippodrm_sub_map);
    md.slices_per_frame = 5;
}

template <auto& MainMap, auto& SoundMap>
void construct_huc6280_board(MachineDescription& md) {
    construct_hbarrel(md);
    mdesc_find_cpu(md, "main")->memory(MainMap).clock = 12'000'000;
    CpuSlot* const audio = mdesc_find_cpu(md, "audio");
    audio->cpu_type = CPU_H6280 | CPU_FLAG_AUDIO;
    audio->clock = 3'000'000;
    audio->memory(SoundMap);
    md.video_flags = 0;
    md.video_start_fn = video_start_dec0_nodma;
    mdesc_replace_sound(md, "opl", slyspy_ym3812_interface);
}

void construct_slyspy(MachineDescription& md) {
    construct_huc6280_board<slyspy_map, slyspy_sound_map>(md);
    md.video_update_fn = video_update_slyspy;
}

void construct_midres(MachineDescription& md) {
    construct_huc6280_board<midres_map, midres_sound_map>(md);
    md.gfx_decode_list = midres_gfxdecodeinfo;
    md.video_update_fn = video_update_midres;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number, u32 bit7) {
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, bit7));
}

constexpr auto early_players = join(player(1, IPT_UNUSED), player(2, IPT_UNUSED));
constexpr auto later_players = join(player(1, IPT_START1), player(2, IPT_START2));

constexpr auto early_system =
    port(active_low(0x03, IPT_UNUSED), active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
         active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2), active_low(0x40, IPT_SERVICE1),
         active_high(0x80, IPT_VBLANK));

constexpr auto later_system(Active vblank) {
    return port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
                active_low(0x04, IPT_SERVICE1), input_bit(vblank, 0x08, IPT_VBLANK),
                active_low(0xf0, IPT_UNKNOWN));
}

constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

constexpr auto unused(u16 mask) {
    return dip(mask, "Unused", {{mask, "Off", is_default}, {0x00, "On"}});
}

template <bool ServiceMode, bool Cabinet>
constexpr auto first_bank() {
    const auto bit4 = [] {
        if constexpr (ServiceMode) {
            return service_mode(0x10);
        } else {
            return unused(0x10);
        }
    }();
    const auto bit7 = [] {
        if constexpr (Cabinet) {
            return cabinet(0x80, 0x00);
        } else {
            return unused(0x80);
        }
    }();
    return port(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage), bit4,
                on_when_high(0x20, "Demo Sounds", is_default), on_when_low(0x40, "Flip Screen"),
                bit7);
}

// The last setting only with cheats on.
constexpr auto lives(const char* one, const char* three, const char* two, const char* zero,
                     u16 default_value) {
    return dip(0x03, "Lives",
               {{0x01, one, default_value == 0x01},
                {0x03, three, default_value == 0x03},
                {0x02, two, default_value == 0x02},
                {0x00, zero, default_value == 0x00}});
}

constexpr auto difficulty(u16 easy, u16 normal, u16 hard, const char* hard_name = "Hard",
                          const char* hardest_name = "Hardest", const char* easy_name = "Easy",
                          const char* normal_name = "Normal") {
    return dip(0x0c, "Difficulty",
               {{easy, easy_name},
                {normal, normal_name, is_default},
                {hard, hard_name},
                {0x00, hardest_name}});
}

constexpr auto energy(const char* name) {
    return dip(0x03, name,
               {{0x01, "Low"}, {0x03, "Medium", is_default}, {0x02, "High"}, {0x00, "Very High"}});
}

constexpr auto dials = join(
    port(analog(0xff, IPT_DIAL | ipf_player(1) | IPF_REVERSE, {.sensitivity = 25, .key_delta = 10},
                {.decrease = KEY_Z, .increase = KEY_X})),
    port(analog(0xff, IPT_DIAL | ipf_player(2) | IPF_REVERSE, {.sensitivity = 25, .key_delta = 10},
                {.decrease = KEY_N, .increase = KEY_M})));

constexpr auto unknown_dials = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

constexpr auto allow_continue(u16 mask, u16 yes) {
    return dip(mask, "Allow Continue", {{u16(mask ^ yes), "No"}, {yes, "Yes", is_default}});
}

constexpr auto input_ports_hbarrel =
    join(early_players, early_system, first_bank<true, false>(),
         port(with_cheat_setting(lives("1", "3", "5", "Infinite", 0x03), 0x00),
              difficulty(0x0c, 0x04, 0x08),
              dip(0x30, "Bonus Life",
                  {{0x30, "30k 80k 160k", is_default},
                   {0x10, "50k 120k 190k"},
                   {0x20, "100k 200k 300k"},
                   {0x00, "150k 300k 450k"}}),
              allow_continue(0x40, 0x00), unused(0x80)),
         dials);

constexpr auto input_ports_baddudes =
    join(early_players, early_system, first_bank<true, false>(),
         port(with_cheat_setting(lives("1", "2", "3", "Infinite", 0x02), 0x00),
              difficulty(0x04, 0x0c, 0x08), allow_continue(0x10, 0x10), unused(0xe0)),
         unknown_dials);

constexpr auto input_ports_robocop = join(
    early_players, early_system, first_bank<false, true>(),
    port(energy("Player Energy"), difficulty(0x0c, 0x04, 0x08), allow_continue(0x10, 0x10),
         dip(0x20, "Bonus Stage Energy", {{0x00, "Low"}, {0x20, "High", is_default}}),
         dip(0x40, "Brink Time", {{0x40, "Normal", is_default}, {0x00, "Less"}}), unused(0x80)),
    unknown_dials);

constexpr auto input_ports_hippodrm = join(
    early_players, early_system, first_bank<false, false>(),
    port(lives("1", "2", "3", "5", 0x03),
         difficulty(0x08, 0x0c, 0x04, "Difficult", "Very Difficult"),
         dip(0x30, "Player & Enemy Energy",
             {{0x10, "Low"}, {0x20, "Medium"}, {0x30, "High", is_default}, {0x00, "Very High"}}),
         dip(0x40, "Enemy Power on Continue", {{0x40, "Off", is_default}, {0x00, "On"}}),
         unknown_switches<0x80>()),
    port(active_high(0x01, IPT_VBLANK), active_low(0xfe, IPT_UNUSED)));

constexpr auto input_ports_slyspy = join(
    later_players, later_system(Active::high), first_bank<true, true>(),
    port(energy("Energy"), difficulty(0x04, 0x0c, 0x08), allow_continue(0x10, 0x10), unused(0xe0)));

constexpr auto input_ports_midres =
    join(later_players, later_system(Active::high), first_bank<false, false>(),
         port(with_cheat_setting(lives("1", "3", "5", "Infinite", 0x03), 0x00),
              difficulty(0x04, 0x0c, 0x08), unknown_switches<0x30>(), allow_continue(0x40, 0x00),
              unused(0x80)),
         dials);

constexpr auto input_ports_bouldash = join(
    later_players, later_system(Active::low), first_bank<false, true>(),
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}}),
         dip(0x0c, "Difficulty",
             {{0x08, "Easy"}, {0x04, "Medium"}, {0x0c, "Hard", is_default}, {0x00, "Hardest"}}),
         unknown_switches<0x10>(),
         dip(0x20, "Game", {{0x20, "Part 1", is_default}, {0x00, "Part 2"}}),
         allow_continue(0x40, 0x40), unknown_switches<0x80>()));

// --- ROMs ---------------------------------------------------------------------------------------

// The program's even and odd bytes lie in chips of their own. What size each game's chips are is
// not known: each region is as large as the space its map or its codes give it.
template <u32 Size>
constexpr auto program_roms = join(rom_region(REGION_TYPE_CPU1, Size),
                                   rom_load("", 0, Size / 2, {.group = 1, .skip = 1}),
                                   rom_load("", 1, Size / 2, {.group = 1, .skip = 1}));

constexpr auto m6502_sound_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x8000, 0x8000));
constexpr auto huc6280_sound_roms = unnamed_image(REGION_TYPE_CPU2, 0x10000);

template <u32 Region>
constexpr auto sub_roms = join(rom_region(REGION_TYPE_CPU3, Region), rom_load("", 0, 0x10000));

// Twelve bits of code: 4,096 elements of each set.
constexpr auto text_roms = unnamed_image(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE);
constexpr auto split_text_roms = join(rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE),
                                      rom_load("", 0, 0x10000), rom_load("", 0x10000, 0x10000));
constexpr auto tile_roms = join(unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
                                unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
                                unnamed_image(REGION_TYPE_GFX4, 0x80000, REGIONFLAG_DISPOSE));

template <u32 Size>
constexpr auto sample_roms = unnamed_image(REGION_TYPE_SOUND1, Size);

constexpr auto prom_roms = unnamed_image(REGION_TYPE_PROMS, 0x100);

constexpr auto dec0_roms = unnamed(
    join(program_roms<0x60000>, m6502_sound_roms, text_roms, tile_roms, sample_roms<0x10000>));
constexpr auto robocop_roms =
    unnamed(join(program_roms<0x60000>, m6502_sound_roms, sub_roms<0x200000>, text_roms, tile_roms,
                 sample_roms<0x10000>));
constexpr auto hippodrm_roms =
    unnamed(join(program_roms<0x60000>, m6502_sound_roms, sub_roms<0x10000>, text_roms, tile_roms,
                 sample_roms<0x10000>));
constexpr auto slyspy_roms =
    unnamed(join(program_roms<0x60000>, huc6280_sound_roms, split_text_roms, tile_roms,
                 sample_roms<0x20000>, prom_roms));
constexpr auto bouldash_roms = unnamed(
    join(program_roms<0x60000>, huc6280_sound_roms, text_roms, tile_roms, sample_roms<0x20000>));
constexpr auto midres_roms =
    unnamed(join(program_roms<0x80000>, huc6280_sound_roms, split_text_roms, tile_roms,
                 sample_roms<0x20000>, prom_roms));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* data_east = "Data East Corporation";
constexpr const char* data_east_usa = "Data East USA";
constexpr const char* first_star = "Data East Corporation (licensed from First Star)";

constexpr GameRecord hbarrel{"hbarrel",
                             "",
                             "1987",
                             "Heavy Barrel (US)",
                             data_east_usa,
                             construct_hbarrel,
                             input_ports_hbarrel,
                             dec0_roms,
                             ORIENT_ROT270};
constexpr GameRecord baddudes{"baddudes",
                              "",
                              "1988",
                              "Bad Dudes vs. Dragonninja (US)",
                              data_east_usa,
                              construct_baddudes,
                              input_ports_baddudes,
                              dec0_roms,
                              ORIENT_ROT0};
constexpr GameRecord robocop{"robocop",
                             "",
                             "1988",
                             "Robocop (World revision 4)",
                             data_east,
                             construct_robocop,
                             input_ports_robocop,
                             robocop_roms,
                             ORIENT_ROT0};
constexpr GameRecord hippodrm{"hippodrm",
                              "",
                              "1989",
                              "Hippodrome (US)",
                              data_east_usa,
                              construct_hippodrm,
                              input_ports_hippodrm,
                              hippodrm_roms,
                              ORIENT_ROT0};
constexpr GameRecord slyspy{"slyspy",
                            "",
                            "1989",
                            "Sly Spy (US revision 3)",
                            data_east_usa,
                            construct_slyspy,
                            input_ports_slyspy,
                            slyspy_roms,
                            ORIENT_ROT0};
constexpr GameRecord midres{"midres",
                            "",
                            "1989",
                            "Midnight Resistance (World)",
                            data_east,
                            construct_midres,
                            input_ports_midres,
                            midres_roms,
                            ORIENT_ROT0};
constexpr GameRecord bouldash{"bouldash",
                              "",
                              "1990",
                              "Boulder Dash / Boulder Dash Part 2 (World)",
                              first_star,
                              construct_slyspy,
                              input_ports_bouldash,
                              bouldash_roms,
                              ORIENT_ROT0};

constexpr GameRecord games[] = {
    hbarrel,
    clone_of(hbarrel, "hbarrelw", "Heavy Barrel (World)", {.manufacturer = data_east}),
    baddudes,
    clone_of(baddudes, "drgninja", "Dragonninja (Japan)", {.manufacturer = data_east}),
    {"birdtry", "", "1988", "Birdie Try (Japan)", data_east, construct_birdtry, input_ports_hbarrel,
     dec0_roms, ORIENT_ROT270 | GAMEFLAG_NOT_WORKING},
    robocop,
    clone_of(robocop, "robocopw", "Robocop (World revision 3)"),
    clone_of(robocop, "robocopj", "Robocop (Japan)"),
    clone_of(robocop, "robocopu", "Robocop (US revision 1)", {.manufacturer = data_east_usa}),
    clone_of(robocop, "robocpu0", "Robocop (US revision 0)", {.manufacturer = data_east_usa}),
    clone_of(
        robocop, "robocopb", "Robocop (World bootleg)",
        {.manufacturer = "bootleg", .construct_fn = construct_robocopb, .rom_list = dec0_roms}),
    hippodrm,
    clone_of(hippodrm, "ffantasy", "Fighting Fantasy (Japan revision 2)",
             {.manufacturer = data_east}),
    clone_of(hippodrm, "ffantasa", "Fighting Fantasy (Japan)", {.manufacturer = data_east}),
    slyspy,
    clone_of(slyspy, "slyspy2", "Sly Spy (US revision 2)"),
    clone_of(slyspy, "secretag", "Secret Agent (World)", {.manufacturer = data_east}),
    clone_of(slyspy, "secretab", "Secret Agent (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING}),
    midres,
    clone_of(midres, "midresu", "Midnight Resistance (US)", {.manufacturer = data_east_usa}),
    clone_of(midres, "midresj", "Midnight Resistance (Japan)"),
    bouldash,
    clone_of(bouldash, "bouldshj", "Boulder Dash / Boulder Dash Part 2 (Japan)"),
};

}  // namespace

extern const GameTable dec0_games{games};

}  // namespace vesk
