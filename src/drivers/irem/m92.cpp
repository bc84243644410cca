// The Irem M92 boards: a V33, the three-playfield video of m92_video.cpp, and a V30 sound CPU with
// a YM2151 and a GA20. The main CPU hands the sound CPU a command through a latch and a
// two-source interrupt; the sound CPU answers with a 16-bit status word that interrupts the main
// CPU. The raster boards interrupt at a programmed line, where the screen above it is drawn with
// the scrolls that stood until then.
#include "drivers/driver.h"
#include "drivers/irem/m92_audio.h"
#include "drivers/irem/m92_video.h"

namespace vesk {
namespace {

constexpr int first_line = 128;  // raster line 0 is screen line 128

int irq_vectorbase = 128;  // chosen by the game's init

MappedRam<u8> m92_ram;  // the main CPU's work RAM
constexpr u32 main_ram_start = 0xe0000;
constexpr u32 sound_ram_start = 0xa0000;

// Frame 0, sprite DMA 4, raster line 8, sound status 12.
void main_irq(int n) { cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, (irq_vectorbase + n) / 4); }

void machine_start_m92() { m92_audio_start(); }

}  // namespace

void m92_sprite_interrupt() { main_irq(4); }

namespace {

// --- Interrupts ---------------------------------------------------------------------------------

void set_flip() { screen_flip_set(!bit(input_port_read(5), 0)); }

// The switch is taken at the frame's first line, before any of its bands is drawn, so that the
// whole frame is drawn and shown one way up. At line 249 the rest of the screen is drawn before
// the frame's interrupt, whose handler writes the next frame's scrolls.
void m92_raster_interrupt() {
    const int line = 256 - cpu_getiloops();
    if (line == 1) set_flip();
    if (m92_raster_enabled() && line == m92_raster_irq_position()) {
        screen_update_partial(line + first_line);
        main_irq(8);
    } else if (line == 249) {
        screen_update_partial(line + first_line);
        main_irq(0);
    }
}

void m92_interrupt() {
    set_flip();
    main_irq(0);
}

// --- Sound --------------------------------------------------------------------------------------

// The low byte's write interrupts the main CPU.
void m92_sound_status_w(u32 offset, u8 data) {
    m92_store_sound_status(offset, data);
    if (offset != 1) main_irq(12);
}

// --- The main CPU's other ports -----------------------------------------------------------------

void m92_coincounter_w(u32 offset, u8 data) {
    if (offset != 0) return;
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
}

// Eight pages of 64 KB above the first megabyte of the region; a smaller region wraps.
void m92_bankswitch_w(u32 offset, u8 data) {
    if (offset == 0) bank_select(1, REGION_TYPE_CPU1, 0x100000 + 0x10000 * (data & 7));
}

u8 m92_port_4_r(u32) { return u8(input_port_read(4) | m92_sprite_dma_idle()); }

// Major Title 2 keeps its EEPROM's bytes on the even addresses of a 16 KB range.
u8 majtitl2_eeprom_r(u32 offset) { return wrapped(region_bytes(REGION_TYPE_USER1), offset / 2); }
void majtitl2_eeprom_w(u32 offset, u8 data) {
    wrapped(region_bytes(REGION_TYPE_USER1), offset / 2) = data;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> video_rows[] = {
    {0xe0000, 0xeffff, HANDLER_RAM, {HANDLER_RAM, &m92_ram}},
    {0xf8000, 0xf87ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf9000, 0xf900f, {}, m92_spritecontrol_w},
    {0xf9800, 0xf9801, {}, m92_videocontrol_w},
    {0xffff0, 0xfffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> standard_rows[] = {
    {0x00000, 0x9ffff, HANDLER_ROM, HANDLER_ROM},
    {0xa0000, 0xbffff, HANDLER_BANK1, HANDLER_ROM},
    {0xc0000, 0xcffff, HANDLER_BANK2, {}},
    {0xd0000, 0xdffff, HANDLER_RAM, {m92_vram_w, &m92_vram_data}},
    {0xf8800, 0xf8fff, m92_paletteram_r, m92_paletteram_w},
};

constexpr MapRow<u8> lethalth_rows[] = {
    {0x00000, 0x7ffff, HANDLER_ROM, HANDLER_ROM},
    {0x80000, 0x8ffff, HANDLER_RAM, {m92_vram_w, &m92_vram_data}},
    {0xf8800, 0xf8fff, paletteram_r, m92_paletteram_w},
};

constexpr auto m92_map = join_maps(standard_rows, video_rows);
constexpr auto lethalth_map = join_maps(lethalth_rows, video_rows);

constexpr MapRow<u8> m92_ports[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, m92_port_4_r, {}},
    {0x03, 0x03, in_port_7_r, {}},
    {0x04, 0x04, in_port_6_r, {}},
    {0x05, 0x05, in_port_5_r, {}},
    {0x06, 0x06, in_port_2_r, {}},
    {0x07, 0x07, in_port_3_r, {}},
    {0x08, 0x09, m92_sound_status_r, {}},
    {0x00, 0x01, {}, m92_soundlatch_w},
    {0x02, 0x03, {}, m92_coincounter_w},
    {0x20, 0x21, {}, m92_bankswitch_w},
    {0x40, 0x43, {}, HANDLER_NOP},
    {0x80, 0x87, {}, m92_pf1_scroll_w},
    {0x88, 0x8f, {}, m92_pf2_scroll_w},
    {0x90, 0x97, {}, m92_pf3_scroll_w},
    {0x98, 0x9f, {}, m92_master_control_w},
};

// clang-format on

// --- Graphics and sound -------------------------------------------------------------------------

constexpr GraphicsLayout tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

// Perfect Soldiers' sprites keep each row's sixteen pixels together.
constexpr GraphicsLayout psoldier_sprite_layout = [] {
    GraphicsLayout layout = sprite_layout;
    layout.x_offset = steps(0, 16);
    layout.y_offset = steps(0, 16, 16);
    return layout;
}();

constexpr GraphicsDecodeEntry m92_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 128},
};

constexpr GraphicsDecodeEntry psoldier_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &psoldier_sprite_layout, 0, 128},
};

// --- Machines -----------------------------------------------------------------------------------

void construct_m92(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_V33, 18'000'000)
        ->memory(m92_map)
        .ports(m92_ports)
        .vblank_irq(m92_interrupt);
    mdesc_add_cpu(md, "sound", CPU_V30 | CPU_FLAG_AUDIO, 14'318'180)
        ->memory(m92_sound_map<m92_sound_status_w>);
    md.machine_start_fn = machine_start_m92;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 512, 512, {80, 399, 136, 375});
    md.gfx_decode_list = m92_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_m92, video_update_m92);

    mdesc_add_sound(md, "ym", m92_ym2151);
    mdesc_add_sound(md, "ga20", m92_ga20);
}

// The raster boards: 256 interrupt calls a frame, and a sound CPU that runs with sound off.
void construct_raster(MachineDescription& md) {
    construct_m92(md);
    mdesc_find_cpu(md, "main")->vblank_irq(m92_raster_interrupt, 256);
    mdesc_remove_cpu(md, "sound");
    mdesc_add_cpu(md, "sound", CPU_V30, 14'318'180)->memory(m92_sound_map<m92_sound_status_w>);
}

void construct_lethalth(MachineDescription& md) {
    construct_m92(md);
    mdesc_find_cpu(md, "main")->memory(lethalth_map);
}

void construct_psoldier(MachineDescription& md) {
    construct_m92(md);
    md.gfx_decode_list = psoldier_graphics;
}

// --- Idle loops ---------------------------------------------------------------------------------

u8 main_byte(u32 address) { return m92_ram[address - main_ram_start]; }
u16 main_word(u32 address) { return make_word(main_byte(address + 1), main_byte(address)); }
u8 sound_byte(u32 address) { return m92_sound_ram[address - sound_ram_start]; }

// Where a program polls a word of RAM while it waits for its next interrupt. Reached with its test
// met, the CPU sleeps until the interrupt. Some programs count the time they spend waiting: the
// cycles that the sleep skips are added to their counter, or the polled word is copied to it.
struct IdleLoop {
    int cpu;   // 0 the main CPU, 1 the sound CPU
    u32 word;  // the polled word
    u32 pc;
    u32 other_pc = ~0u;
    u32 byte = 0;  // which read of the word may sleep
    bool (*waiting)() = nullptr;
    bool cycles = false;  // only with at least 160 cycles left in the timeslice
    bool line = false;    // only up to line 246 of the frame
    u32 counter = 0;      // a word that counts idle time by cycles / divisor
    int divisor = 1;
    u32 copy_to = 0;  // a word that takes a copy of the polled one
};

template <const IdleLoop& L>
u8 m92_idle_skip_r(u32 offset) {
    MappedRam<u8>& ram = L.cpu == 0 ? m92_ram : m92_sound_ram;
    const u8 value = ram[L.word - (L.cpu == 0 ? main_ram_start : sound_ram_start) + offset];
    const u32 pc = activecpu_get_reg(REG_PC);
    if (offset != L.byte || (pc != L.pc && pc != L.other_pc) || !L.waiting()) return value;
    const int left = cpu_geticount();
    if ((L.cycles && left < 160) || (L.line && 256 - cpu_getiloops() > 246)) return value;
    if (L.counter) {
        const u16 count = u16(main_word(L.counter) + std::max(left, 0) / L.divisor);
        m92_ram[L.counter - main_ram_start] = u8(count);
        m92_ram[L.counter + 1 - main_ram_start] = u8(count >> 8);
    }
    if (L.copy_to) {
        m92_ram[L.copy_to - main_ram_start] = main_byte(L.word);
        m92_ram[L.copy_to + 1 - main_ram_start] = main_byte(L.word + 1);
    }
    cpu_spinuntil_int();
    return value;
}

template <const IdleLoop& L>
void install_idle_loop() {
    install_mem_read_handler(L.cpu, L.word, L.word + 1, m92_idle_skip_r<L>);
}

// The tests of the polled RAM.
bool bmaster_waiting() { return main_word(0xe6fde) == 0; }
bool gunforce_waiting() { return !bit(main_word(0xe61d0), 15); }
bool hook_waiting() { return main_word(0xe0012) == 0; }
bool uccops_waiting() { return main_word(0xe3a00) == main_word(0xe3a02); }
bool rtypeleo_waiting() { return main_byte(0xe0032) == 2 && main_byte(0xe0033) == 0; }
bool inthunt_waiting() { return main_byte(0xe025f) == 0; }
bool lethalth_waiting() { return main_byte(0xe001e) == 2; }
bool psoldier_waiting() {
    return main_word(0xe1aec) != main_word(0xe0000) && main_word(0xe1aea) != main_word(0xe0000);
}
bool psoldier_sound_waiting() { return !bit(sound_byte(0xa0c34), 7); }
bool dsccr94j_waiting() { return main_byte(0xe8636) == 0; }
bool gunforc2_waiting() { return main_word(0xe9fa0) == main_word(0xe9fa2); }
bool gunforc2_sound_waiting() { return sound_byte(0xa0c31) != 3; }

// clang-format off
constexpr IdleLoop bmaster_idle{.cpu = 0, .word = 0xe6fde, .pc = 0x410,
    .waiting = bmaster_waiting, .cycles = true,
    .counter = 0xe74aa, .divisor = 25};
constexpr IdleLoop gunforce_idle{.cpu = 0, .word = 0xe61d0, .pc = 0x40a, .byte = 1,
    .waiting = gunforce_waiting, .cycles = true, .line = true,
    .counter = 0xe6542, .divisor = 80};
constexpr IdleLoop hook_idle{.cpu = 0, .word = 0xe0012, .pc = 0x55ba,
    .waiting = hook_waiting};
constexpr IdleLoop uccops_idle{.cpu = 0, .word = 0xe3a02, .pc = 0x900ff, .other_pc = 0x90103,
    .byte = 1, .waiting = uccops_waiting,
    .cycles = true, .line = true, .counter = 0xe3f28, .divisor = 127};
constexpr IdleLoop rtypeleo_idle{.cpu = 0, .word = 0xe0032, .pc = 0x307a3,
    .waiting = rtypeleo_waiting};
constexpr IdleLoop inthunt_idle{.cpu = 0, .word = 0xe025e, .pc = 0x858, .byte = 1,
    .waiting = inthunt_waiting, .cycles = true, .line = true,
    .counter = 0xeb892, .divisor = 82};
constexpr IdleLoop lethalth_idle{.cpu = 0, .word = 0xe001e, .pc = 0x1f4,
    .waiting = lethalth_waiting};
constexpr IdleLoop psoldier_idle{.cpu = 0, .word = 0xe1aec, .pc = 0x2dae,
    .waiting = psoldier_waiting};
constexpr IdleLoop psoldier_sound_idle{.cpu = 1, .word = 0xa0c34, .pc = 0x8f0,
    .waiting = psoldier_sound_waiting};
constexpr IdleLoop dsccr94j_idle{.cpu = 0, .word = 0xe8636, .pc = 0x988,
    .waiting = dsccr94j_waiting, .counter = 0xe965a, .divisor = 56};
constexpr IdleLoop gunforc2_idle{.cpu = 0, .word = 0xe9fa0, .pc = 0x510,
    .waiting = gunforc2_waiting, .copy_to = 0xea6aa};
constexpr IdleLoop gunforc2_sound_idle{.cpu = 1, .word = 0xa0c30, .pc = 0x8aa, .byte = 1,
    .waiting = gunforc2_sound_waiting};
// clang-format on

// --- Inits --------------------------------------------------------------------------------------

// The program's fixed banks: bank 1 starts at 0xa0000 of the region, bank 2 shows a copy of its
// first 64 KB (the ROM list places it at 0xc0000).
template <M92Kind Kind = M92Kind::normal, int VectorBase = 128, u16 Status = 0,
          const IdleLoop&... Loops>
void init_m92() {
    bank_select(1, REGION_TYPE_CPU1, 0xa0000);
    bank_select(2, REGION_TYPE_CPU1, 0xc0000);
    m92_set_kind(Kind);
    irq_vectorbase = VectorBase;
    m92_set_sound_status(Status);
    (install_idle_loop<Loops>(), ...);
}

template <const IdleLoop&... Loops>
constexpr auto init_with = &init_m92<M92Kind::normal, 128, 0, Loops...>;

void init_majtitl2() {
    init_m92<M92Kind::majtitl2>();
    install_mem_read_handler(0, 0xf0000, 0xf3fff, majtitl2_eeprom_r);
    install_mem_write_handler(0, 0xf0000, 0xf3fff, majtitl2_eeprom_w);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                active_low(0x30, IPT_UNUSED), buttons(n, {0x80, 0x40}));
}

constexpr auto unused_port = port(active_low(0xff, IPT_UNUSED));

// The DMA's idle bit is ORed into bit 7 of the system port, which reads 0 itself.
constexpr auto system_port = port(
    active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_COIN1),
    active_low(0x08, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
    active_low(0x20, IPT_SERVICE_SWITCH), active_low(0x40, IPT_UNUSED),
    active_high(0x80, IPT_UNUSED));

constexpr auto gunforce_ports = join(
    player(1), player(2), unused_port, unused_port, system_port,
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(),
         dip(0x04, "Coin Slots", {{0x04, "Common", is_default}, {0x00, "Seperate"}}),
         dip(0x08, "Coin Mode", {{0x08, "1", is_default}, {0x00, "2"}}),
         dip(0xf0, "Coinage", {{0xf0, "1 Coin/1 Credit", is_default}, {0xa0, "6 Coins/1 Credit"},
                               {0xb0, "5 Coins/1 Credit"}, {0xc0, "4 Coins/1 Credit"},
                               {0xd0, "3 Coins/1 Credit"}, {0xe0, "2 Coins/1 Credit"},
                               {0x10, "2 Coins to Start/1 to Continue"}, {0x30, "3 Coins/2 Credits"},
                               {0x20, "4 Coins/3 Credits"}, {0x40, "2 Coins/3 Credits"},
                               {0x90, "1 Coin/2 Credits"}, {0x80, "1 Coin/3 Credits"},
                               {0x70, "1 Coin/4 Credits"}, {0x60, "1 Coin/5 Credits"},
                               {0x50, "1 Coin/6 Credits"}, {0x00, "Free Play"}})),
    port(dip(0x03, "Lives", {{0x02, "2"}, {0x03, "3", is_default}, {0x01, "4"}, {0x00, "5"}}),
         dip(0x0c, "Difficulty", {{0x00, "Very Easy"}, {0x08, "Easy"}, {0x0c, "Normal", is_default},
                                  {0x04, "Hard"}}),
         dip(0x10, "Bonus Life", {{0x10, "20000 40000 90000 150000", is_default},
                                  {0x00, "15000 35000 75000 120000"}}),
         dip(0x20, "Allow Continue", {{0x20, "Yes", is_default}, {0x00, "No"}}),
         dip(0x40, "Demo Sounds", {{0x40, "Off"}, {0x00, "On", is_default}}), service_mode(0x80)),
    unused_port);

// The games whose switches are not known here, but for the flip switch that the board reads.
constexpr auto m92_inputs = join(
    player(1), player(2), player(3), player(4), system_port,
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0xfe>()),
    port(unknown_switches<0xff>()), unused_port);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The V33 starts at the top of the megabyte, which shows the program's last 16 bytes; the bank
// at 0xc0000 shows its first 64 KB.
constexpr auto program_copies = join(rom_copy(REGION_TYPE_CPU1, 0x7fff0, 0xffff0, 0x10),
                                     rom_copy(REGION_TYPE_CPU1, 0x00000, 0xc0000, 0x10000));

constexpr auto sound_program =
    join(rom_region(REGION_TYPE_CPU2, 0x100000), rom_load("cpu2.bin", 0, 0x20000),
         rom_copy(REGION_TYPE_CPU2, 0x1fff0, 0xffff0, 0x10));

constexpr auto graphics = join(unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
                               unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
                               unnamed_image(REGION_TYPE_SOUND1, 0x80000, REGIONFLAG_SOUND_ONLY));

constexpr auto m92_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_load("cpu1.bin", 0, 0x80000),
                 program_copies, sound_program, graphics));

// Ninja Baseball Batman and Gunforce 2 bank a further half megabyte, and show its first 128 KB at
// 0x80000.
constexpr auto banked_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x180000), rom_load("cpu1-1.bin", 0, 0x80000),
                 rom_load("cpu1-2.bin", 0x100000, 0x80000), program_copies,
                 rom_copy(REGION_TYPE_CPU1, 0x100000, 0x80000, 0x20000), sound_program, graphics));

// Major Title 2's EEPROM, whose contents are not known, starts erased.
constexpr auto majtitl2_roms =
    join(m92_roms, rom_region(REGION_TYPE_USER1, 0x4000, region_erased_to(0xff)));

// --- The games ----------------------------------------------------------------------------------

constexpr const char* irem = "Irem";
constexpr const char* irem_america = "Irem America";
constexpr u32 upright = ORIENT_ROT0;

// clang-format off
constexpr GameRecord gunforce{"gunforce", "", "1991",
    "Gunforce - Battle Fire Engulfed Terror Island (World)", irem,
    construct_raster, gunforce_ports, m92_roms, upright, init_with<gunforce_idle>};
constexpr GameRecord lethalth{"lethalth", "", "1991", "Lethal Thunder (World)", irem,
    construct_lethalth, m92_inputs, m92_roms, ORIENT_ROT270, init_m92<M92Kind::lethalth, 32, 0, lethalth_idle>};
constexpr GameRecord uccops{"uccops", "", "1992", "Undercover Cops (World)", irem,
    construct_raster, m92_inputs, m92_roms, upright, init_with<uccops_idle>};
constexpr GameRecord mysticri{"mysticri", "", "1992", "Mystic Riders (World)", irem,
    construct_m92, m92_inputs, m92_roms, upright, init_m92<>};
constexpr GameRecord majtitl2{"majtitl2", "", "1992", "Major Title 2 (World)", irem,
    construct_raster, m92_inputs, majtitl2_roms, upright | GAMEFLAG_IMPERFECT_VIDEO, init_majtitl2};
constexpr GameRecord hook{"hook", "", "1992", "Hook (World)", irem,
    construct_m92, m92_inputs, m92_roms, upright, init_with<hook_idle>};
constexpr GameRecord inthunt{"inthunt", "", "1993", "In The Hunt (World)", irem,
    construct_raster, m92_inputs, m92_roms, upright, init_with<inthunt_idle>};
constexpr GameRecord nbbatman{"nbbatman", "", "1993", "Ninja Baseball Batman (US)", irem_america,
    construct_raster, m92_inputs, banked_roms, upright | GAMEFLAG_IMPERFECT_VIDEO, init_m92<>};
constexpr GameRecord gunforc2{"gunforc2", "", "1994", "Gunforce 2 (US)", irem,
    construct_raster, gunforce_ports, banked_roms, upright, init_with<gunforc2_idle, gunforc2_sound_idle>};

constexpr GameRecord games[] = {
    gunforce,
    clone_of(gunforce, "gunforcj", "Gunforce - Battle Fire Engulfed Terror Island (Japan)"),
    clone_of(gunforce, "gunforcu", "Gunforce - Battle Fire Engulfed Terror Island (US)",
             {.manufacturer = irem_america}),
    {"bmaster", "", "1991", "Blade Master (World)", irem,
     construct_m92, m92_inputs, m92_roms, upright, init_with<bmaster_idle>},
    lethalth,
    clone_of(lethalth, "thndblst", "Thunder Blaster (Japan)"),
    uccops,
    clone_of(uccops, "uccopsj", "Undercover Cops (Japan)"),
    mysticri,
    clone_of(mysticri, "gunhohki", "Gun Hohki (Japan)"),
    majtitl2,
    clone_of(majtitl2, "skingame", "The Irem Skins Game (US set 1)", {.manufacturer = irem_america}),
    clone_of(majtitl2, "skingam2", "The Irem Skins Game (US set 2)", {.manufacturer = irem_america}),
    hook,
    clone_of(hook, "hooku", "Hook (US)", {.manufacturer = irem_america}),
    {"rtypeleo", "", "1992", "R-Type Leo (Japan)", irem,
     construct_raster, m92_inputs, m92_roms, upright, init_m92<M92Kind::rtypeleo, 32, 0, rtypeleo_idle>},
    inthunt,
    clone_of(inthunt, "inthuntu", "In The Hunt (US)", {.manufacturer = irem_america}),
    clone_of(inthunt, "kaiteids", "Kaitei Daisensou (Japan)"),
    nbbatman,
    clone_of(nbbatman, "leaguemn", "Yakyuu Kakutou League-Man (Japan)", {.manufacturer = irem}),
    {"psoldier", "", "1993", "Perfect Soldiers (Japan)", irem,
     construct_psoldier, m92_inputs, m92_roms, upright | GAMEFLAG_IMPERFECT_SOUND,
     init_m92<M92Kind::normal, 32, 0x80, psoldier_idle, psoldier_sound_idle>},
    {"dsccr94j", "dsoccr94", "1994", "Dream Soccer '94 (Japan)", irem,
     construct_psoldier, m92_inputs, m92_roms, upright, init_with<dsccr94j_idle>},
    gunforc2,
    clone_of(gunforc2, "geostorm", "Geostorm (Japan)"),
};
// clang-format on

}  // namespace

extern const GameTable m92_games{games};

}  // namespace vesk
