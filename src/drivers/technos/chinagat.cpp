// Technos's China Gate: the Double Dragon video with its own sprite RAM and text tiles, two
// 6309s that share 8 KB of RAM and each bank their program, and a Z80 with a YM2151 and an
// OKIM6295. One bootleg plays its samples through an 8748 that feeds an MSM5205 nibble by
// nibble; the other has two YM2203s instead.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/msm5205.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/i8039/i8039.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "drivers/technos/ddragon_video.h"
#include "video/generic.h"

namespace vesk {
namespace {

// Builds three machines on one board: construct_board adds the main and sub CPUs, timing and
// screen, then each construct function adds a sound CPU and chips. The main CPU's registers set
// scroll and flip, pick its program page, interrupt the sub CPU and send sound commands. On the
// first bootleg the sound CPU passes a command to the 8748, which puts a sample address on P1,
// strobes it in through P2 and paces itself by the MSM5205's VCLK, all by way of the fields of
// sound. CPU numbers must follow the order in which the CPUs are added, since interrupts are
// raised by number.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// The 8748 of the first bootleg's sound board.
struct {
    // One byte deep: a second write before the 8748 reads BUS replaces the first. No interrupt
    // goes with it, so the 8748 has to look for it.
    u8 mcu_command = 0;
    u8 mcu_p1 = 0;
    // The whole last byte written to P2. A step of the address protocol is recognised by comparing
    // its bits 2-3 with those of the new byte.
    u8 mcu_prev_p2 = 0;
    int adpcm_rom_addr = 0;  // 15 bits
    int adpcm_shift = 0;     // 0 or 4: which nibble of the byte
    u8 adpcm_pcm = 0;
    int adpcm_vclk = 0;  // set by each VCLK, cleared when the 8748 sees it
} sound;

void chinagat_machine_start() {
    // Each field of sound is listed here by hand, so a field added to the struct has to be added
    // to this call too. The hook is set by construct_board and so runs on boards without the 8748
    // as well, where the fields simply stay idle.
    start_state("chinagat", sound, sound.mcu_command, sound.mcu_p1, sound.mcu_prev_p2,
                sound.adpcm_rom_addr, sound.adpcm_shift, sound.adpcm_pcm, sound.adpcm_vclk);
}

// The regions hold pages 0-5 past the fixed program; the register's 3 bits reach 8, and the last
// two fold back onto the pages that are there.
void select_page(int bank, int region, u32 page) {
    // A region of 0x28000 bytes gives (0x28000 - 0x10000) / 0x4000 = 6 pages. Page 7 then becomes
    // 7 % 6 = 1 and selects offset 0x14000. The region must hold at least one page past 0x10000,
    // or the modulus would divide by zero.
    const u32 pages = u32((region_bytes(region).size() - 0x10000) / 0x4000);
    bank_select(bank, region, 0x10000 + page % pages * 0x4000);
}

void chinagat_video_ctrl_w(u32, u8 data) {
    // These are the ninth bits of the two scroll positions; the low eight come through 0x3e06 and
    // 0x3e07. The flip bit is inverted: 0x05 sets the high bit of x, clears that of y and leaves
    // the screen upright, while 0x00 flips it.
    ddragon_video.scroll_y_hi = bit(data, 1) ? 0x100 : 0;
    ddragon_video.scroll_x_hi = bit(data, 0) ? 0x100 : 0;
    screen_flip_set(!bit(data, 2));
}

// Bank 1 is the main CPU's window at 0x4000 and bank 4 the sub CPU's window at the same address.
// Each CPU writes its own register, so neither can move the other's page.
void chinagat_bankswitch_w(u32, u8 data) { select_page(1, REGION_TYPE_CPU1, data & 7); }
void chinagat_sub_bankswitch_w(u32, u8 data) { select_page(4, REGION_TYPE_CPU2, data & 7); }
// The value written is ignored; the write itself is the signal. The line is held until the sub CPU
// takes the interrupt, so a request made while it has interrupts masked is not lost.
void chinagat_sub_irq_w(u32, u8) { cpu_set_irq_line(sub_cpu, 0, LINE_HOLD); }

void chinagat_interrupt() {
    // Both interrupts come from the same vblank. FIRQ can be masked, so it is held until taken,
    // whereas NMI is edge triggered and needs just a pulse.
    cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, LINE_HOLD);
    cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
}

constexpr SoundCommand chinagat_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// The line follows the chip's level instead of being held until taken: it drops when the sound
// program clears the chip's timer flag, and an uncleared flag interrupts again.
void chinagat_ym2151_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- The first bootleg's 8748 -------------------------------------------------------------------

void saiyugb1_mcu_command_w(u32, u8 data) { sound.mcu_command = data; }
// Reading does not clear the command, so the 8748 gets the same byte until the Z80 writes another.
u8 saiyugb1_mcu_command_r(u32) { return sound.mcu_command; }
// P1 is just remembered here. It means the high or the low part of the address according to the P2
// step that follows, so the 8748 has to set P1 before it moves P2.
void saiyugb1_p1_w(u32, u8 data) { sound.mcu_p1 = data; }

// This is a flag and not a count: two VCLKs between two looks by the 8748 are seen as one.
void saiyugb1_adpcm_vclk(int) { sound.adpcm_vclk = 1; }

// T1 is high once for each VCLK, however often the 8748 looks.
u8 saiyugb1_vclk_r(u32) {
    // The read has a side effect, since it consumes the flag. Anything else that called this
    // handler would make the 8748 miss a nibble period.
    if (!sound.adpcm_vclk) return 0;
    sound.adpcm_vclk = 0;
    return 1;
}

// Bits 2-3 step the 8748 through the address's high byte, its low byte, and the nibble's output.
// Bit 7 is the MSM5205's reset line: the chip is silent while it is high, and plays again once it
// falls.
void saiyugb1_p2_w(u32, u8 data) {
    // The reset line is passed on before anything else, on each write, so the chip leaves reset
    // before a nibble can be handed to it further down.
    MSM5205_reset_w(0, bit(data, 7));
    if (bit(data, 7)) {
        error_log_printf("ADPCM output disabled\n");
        sound.adpcm_pcm = 0x0f;
    } else {
        // The two phase bits give 0, 4, 8 or 12. Values are latched on leaving a phase, when P1
        // has settled, and not on entering it.
        const int phase = data & 0x0c;
        const int previous = sound.mcu_prev_p2 & 0x0c;
        if (phase != previous) {
            if (previous == 0) {
                // P1 supplies address bits 7-14 and the low seven bits are kept. With P1 = 0x12
                // and the low bits zero, the address becomes 0x12 << 7 = 0x0900.
                sound.adpcm_rom_addr = (sound.adpcm_rom_addr & 0x007f) | (sound.mcu_p1 << 7);
            } else if (previous == 4) {
                // P1 now carries a nibble address: its upper seven bits are address bits 0-6 and
                // its lowest bit picks the nibble. Continuing from 0x0900, P1 = 0x35 gives 0x0900
                // | 0x1a = 0x091a.
                sound.adpcm_rom_addr = (sound.adpcm_rom_addr & 0x7f80) | (sound.mcu_p1 >> 1);
                // An odd P1 selects the upper nibble with a shift of 4 and an even one the lower
                // with 0, so 0x35 reads the upper half of the byte at 0x091a.
                sound.adpcm_shift = (sound.mcu_p1 & 1) * 4;
            }
        }
        sound.adpcm_rom_addr &= 0x7fff;
        // The nibble is fetched again on each write with reset low, after any address change
        // above, so the output step below sends data for the address as it now stands.
        sound.adpcm_pcm =
            u8((wrapped(region_bytes(REGION_TYPE_SOUND1), u32(sound.adpcm_rom_addr)) >>
                (sound.adpcm_shift & 4)) &
               0x0f);
        // Output happens on the way from phase 8 or 12 back to 4. Neither latch above runs in that
        // move, so the nibble belongs to the address set by the earlier steps. Repeating the same
        // phase sends nothing, which keeps it to one nibble a cycle.
        if (phase != previous && previous >= 8 && phase == 4) {
            MSM5205_nibble_w(0, sound.adpcm_pcm);
            error_log_printf("Writing %02x to m5205\n", sound.adpcm_pcm);
        }
        error_log_printf("$ROM=%08x  P1=%02x  P2=%02x  Prev_P2=%02x  Nibble=%1x  PCM_data=%02x\n",
                         sound.adpcm_rom_addr, sound.mcu_p1, data, sound.mcu_prev_p2,
                         sound.adpcm_shift, sound.adpcm_pcm);
    }
    // Stored in both branches: a phase change made during reset latches nothing, but it is what
    // the next write is compared with.
    sound.mcu_prev_p2 = data;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK2, HANDLER_BANK2},
    {0x2000, 0x27ff, HANDLER_RAM,   {ddragon_fg_ram_w, &ddragon_fg_ram}},
    {0x2800, 0x2fff, HANDLER_RAM,   {ddragon_bg_ram_w, &ddragon_bg_ram}},
    {0x3000, 0x317f, paletteram_r,   {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x3400, 0x357f, paletteram_2_r, {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x3800, 0x397f, HANDLER_BANK3, {HANDLER_BANK3, &ddragon_sprite_ram}},
    {0x3e00, 0x3e00, {},            command_w<chinagat_command>},
    {0x3e04, 0x3e04, {},            chinagat_sub_irq_w},
    {0x3e06, 0x3e06, {},            ddragon_scroll_y_lo_w},
    {0x3e07, 0x3e07, {},            ddragon_scroll_x_lo_w},
    {0x3f00, 0x3f00, in_port_0_r,   chinagat_video_ctrl_w},
    {0x3f01, 0x3f01, in_port_1_r,   chinagat_bankswitch_w},
    {0x3f02, 0x3f02, in_port_2_r,   {}},
    {0x3f03, 0x3f03, in_port_3_r,   {}},
    {0x3f04, 0x3f04, in_port_4_r,   {}},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The first row is the same bank 2 as in the main map, so the two CPUs see the shared RAM at the
// same addresses. The sub CPU has no vblank interrupt; the main CPU starts its work by writing
// 0x3e04.
constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x1fff, HANDLER_BANK2, HANDLER_BANK2},
    {0x2000, 0x2000, {},            chinagat_sub_bankswitch_w},
    {0x2800, 0x2800, {},            HANDLER_RAM},
    {0x4000, 0x7fff, HANDLER_BANK4, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};




constexpr MapRow<u8> saiyugb1_mcu_rows[] = {
    {0x9800, 0x9800, {}, saiyugb1_mcu_command_w},
};

// Each chip has a pair of addresses: the even one selects a register and reads the status, the odd
// one writes the selected register. The select therefore has to come before the data.
constexpr MapRow<u8> ym2203_rows[] = {
    {0x8800, 0x8800, YM2203_status_0_r, YM2203_select_0_w},
    {0x8801, 0x8801, {},                YM2203_data_0_w},
    {0x8804, 0x8804, YM2203_status_1_r, YM2203_select_1_w},
    {0x8805, 0x8805, {},                YM2203_data_1_w},
};

// The 8748's command port is added to the YM2151 map here, and the two YM2203s to the common rows
// below, so the bootlegs' maps differ from the common rows by little more than their chips.
constexpr auto saiyugb1_sound_map = join_maps(technos_ym2151_map, saiyugb1_mcu_rows);
constexpr auto saiyugb2_sound_map = join_maps(technos_sound_rows, ym2203_rows);

constexpr MapRow<u8> mcu_map[] = {
    {0x000, 0x7ff, HANDLER_ROM, HANDLER_ROM},
};

// T1 delivers the VCLK flag and BUS the command from the Z80. Writes to T0 are accepted and
// dropped.
constexpr MapRow<u8> mcu_ports[] = {
    {MCS48_PORT_P1,  MCS48_PORT_P1,  {},                     saiyugb1_p1_w},
    {MCS48_PORT_P2,  MCS48_PORT_P2,  {},                     saiyugb1_p2_w},
    {MCS48_PORT_T0,  MCS48_PORT_T0,  {},                     HANDLER_NOP},
    {MCS48_PORT_T1,  MCS48_PORT_T1,  saiyugb1_vclk_r,        {}},
    {MCS48_PORT_BUS, MCS48_PORT_BUS, saiyugb1_mcu_command_r, {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

constexpr YM2151Interface chinagat_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(80, 80)},
    .irq_handler = {chinagat_ym2151_irq},
};

constexpr OKIM6295Interface chinagat_okim6295{
    .num = 1, .frequency = {11000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {45}};

// One VCLK comes every 64 clocks, 385,989 / 64 or about 6,031 a second, and each asks the 8748 for
// one 4-bit sample.
constexpr MSM5205Interface saiyugb1_msm5205{.num = 1,
                                            .baseclock = 385'989,
                                            .vclk_callback = {saiyugb1_adpcm_vclk},
                                            .select = {MSM5205_SELECT_64_4BIT},
                                            .mixing_level = {60}};

// No IRQ handler is given, so on this board the sound CPU is interrupted by commands alone.
constexpr YM2203Interface saiyugb2_ym2203{
    .num = 2, .baseclock = sound_clock, .mixing_level = {level_pair(50, 80), level_pair(50, 80)}};

// The main CPU must be added first and the sub CPU second, to match main_cpu and sub_cpu. The
// processor type is a parameter because the bootlegs run the same program on plain 6809s.
void construct_board(MachineDescription& md, u32 cpu_type) {
    mdesc_add_cpu(md, "main", cpu_type, 1'500'000)->memory(main_map).vblank_irq(chinagat_interrupt);
    mdesc_add_cpu(md, "sub", cpu_type, 1'500'000)->memory(sub_map);
    md.machine_start_fn = chinagat_machine_start;

    mdesc_set_timing(md, 56, 2500);
    // Splitting the frame lets the CPUs see each other's writes to shared RAM in time: 1,500,000 /
    // 56 / 100 is about 268 cycles a slice. Far fewer slices would make one CPU wait long for the
    // other.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = chinagat_graphics;
    mdesc_set_palette(md, 384, 0);
    mdesc_set_video(md, chinagat_video_start, ddragon_video_update);
}

// Call this after construct_board and before any further CPU, so that the sound CPU becomes number
// 2, as sound_cpu expects.
template <const auto& SoundMap>
void add_sound_cpu(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(SoundMap);
}

void construct_chinagat(MachineDescription& md) {
    construct_board(md, CPU_HD6309);
    add_sound_cpu<technos_sound_map>(md);
    mdesc_add_sound(md, "ym", chinagat_ym2151);
    mdesc_add_sound(md, "oki", chinagat_okim6295);
}

void construct_saiyugb1(MachineDescription& md) {
    construct_board(md, CPU_M6809);
    add_sound_cpu<saiyugb1_sound_map>(md);
    // Being the fourth CPU added, it takes its program from REGION_TYPE_CPU4. The 8048 core serves
    // because the 8748 is the same processor with EPROM.
    mdesc_add_cpu(md, "mcu", CPU_I8048, 3'087'916)->memory(mcu_map).ports(mcu_ports);
    mdesc_add_sound(md, "ym", chinagat_ym2151);
    mdesc_add_sound(md, "adpcm", saiyugb1_msm5205);
}

void construct_saiyugb2(MachineDescription& md) {
    construct_board(md, CPU_M6809);
    add_sound_cpu<saiyugb2_sound_map>(md);
    mdesc_add_sound(md, "ym", saiyugb2_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n, u32 start) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20, 0x40}), active_low(0x80, start));
}

// The order fixes the port numbers the main map reads: coins and vblank at 0x3f00, the two switch
// banks at 0x3f01 and 0x3f02, the players at 0x3f03 and 0x3f04.
constexpr auto chinagat_ports = join(
    port(active_high(0x01, IPT_VBLANK), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN3), active_high(0xf0, IPT_UNKNOWN)),
    port(unknown_settings<0x07>("Coin A", 0x07), unknown_settings<0x38>("Coin B", 0x38),
         cabinet(0x40, 0x40), on_when_low(0x80, "Flip Screen")),
    port(unknown_settings<0x03>("Difficulty", 0x03), on_when_low(0x04, "Demo Sounds", is_default),
         off_on(Active::low, 0x08, "Unknown"), unknown_settings<0x30>("Timer", 0x30),
         unknown_settings<0xc0>("Lives", 0xc0)),
    player(1, IPT_START1), player(2, IPT_START2));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The file's first 0x18000 bytes are the banked pages, its last 0x8000 the fixed program.
constexpr auto program(int region, const char* name) {
    // Page 5 lies at file offset 0x14000 and lands at 0x24000, where select_page looks for it;
    // file offset 0x18000 lands at 0x8000, where the CPU sees it unbanked. The region's length
    // also sets the number of pages.
    return join(rom_region(region, 0x28000), rom_load(name, 0x10000, 0x18000),
                rom_continue(0x8000, 0x8000));
}

template <size_t N>
constexpr auto disposable(int region, u32 length, const char* const (&names)[N]) {
    // The files share the region equally, in the order given: four names in 0x80000 bytes get
    // 0x20000 each. The region is needed just until the graphics are decoded.
    return join(rom_region(region, length, REGIONFLAG_DISPOSE), rom_series(0, length / N, names));
}

constexpr auto graphics_roms = join(
    disposable(REGION_TYPE_GFX2, 0x80000, {"23j7-0.103", "23j8-0.102", "23j9-0.101", "23ja-0.100"}),
    disposable(REGION_TYPE_GFX3, 0x40000, {"a-13", "a-12", "a-15", "a-14"}));

constexpr auto proms = join(rom_region(REGION_TYPE_USER1, 0x300), rom_load("23jb-0.16", 0, 0x200),
                            rom_load("23j5-0.45", 0x200, 0x100));

constexpr auto sub_program = program(REGION_TYPE_CPU2, "23j4-0.48");
constexpr auto text = rom_image(REGION_TYPE_GFX1, "cgate18.bin", 0x20000, REGIONFLAG_DISPOSE);

constexpr auto chinagat_roms = join(
    program(REGION_TYPE_CPU1, "cgate51.bin"), sub_program, rom_region(REGION_TYPE_CPU3, 0x10000),
    rom_load("23j0-0.40", 0, 0x8000), text, graphics_roms, rom_region(REGION_TYPE_SOUND1, 0x40000),
    rom_series(0, 0x20000, {"23j1-0.53", "23j2-0.52"}), proms);

// The bootlegs' own sound program and samples.
template <size_t N>
constexpr auto bootleg_roms(const char* sound_program, const RomRows<N>& mcu) {
    // The mcu argument holds the rows of the fourth CPU's region, or none for a board without one.
    // The four sample files of 0x10000 bytes fill the same 0x40000 as the original's two.
    return join(program(REGION_TYPE_CPU1, "cgate51.bin"), sub_program,
                rom_region(REGION_TYPE_CPU3, 0x10000), rom_load(sound_program, 0, 0x8000), mcu,
                text, graphics_roms, rom_region(REGION_TYPE_SOUND1, 0x40000),
                rom_series(0, 0x10000, {"a-6.bin", "a-7.bin", "a-10.bin", "a-11.bin"}), proms);
}

constexpr auto saiyugb1_roms = bootleg_roms(
    "a-1.bin", join(rom_region(REGION_TYPE_CPU4, 0x800), rom_load("mcu8748.bin", 0, 0x400)));
constexpr auto saiyugb2_roms = bootleg_roms("sai-alt1.bin", RomRows<0>{});

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord chinagat{"chinagat",
                              "",
                              "1988",
                              "China Gate (US)",
                              "[Technos] (Taito Romstar license)",
                              construct_chinagat,
                              chinagat_ports,
                              chinagat_roms,
                              ORIENT_ROT0};

// A clone states just what differs from chinagat; saiyugou, for one, keeps its machine, inputs and
// ROMs.
constexpr GameRecord games[] = {
    chinagat,
    clone_of(chinagat, "saiyugou", "Sai Yu Gou Ma Roku (Japan)", {.manufacturer = "Technos"}),
    clone_of(chinagat, "saiyugb1", "Sai Yu Gou Ma Roku (bootleg 1)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_saiyugb1,
              .rom_list = saiyugb1_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND}),
    clone_of(
        chinagat, "saiyugb2", "Sai Yu Gou Ma Roku (bootleg 2)",
        {.manufacturer = "bootleg", .construct_fn = construct_saiyugb2, .rom_list = saiyugb2_roms}),
};

}  // namespace

// A const object at namespace scope is local to its file by default; extern, outside the unnamed
// namespace, lets the rest of the program link to it.
extern const GameTable chinagat_games{games};

}  // namespace vesk
