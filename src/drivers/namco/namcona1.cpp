// Namco NA-1: one 68000 at 8 MHz that runs its game from banked ROM, a video chip with a blitter,
// 2 KB of NVRAM, and an I/O microcontroller whose answers the 68000 finds in its low RAM. The
// microcontroller is not run: the board answers its mailbox and its two commands itself. Nothing
// of the sound is emulated.
#include "drivers/namco/namcona1.h"

#include <cstring>

namespace vesk {
namespace {

// The one region holds the 68000's low memory and work RAM, then the program ROM, then the data
// ROMs.
constexpr u32 program_base = 0x80000;
constexpr u32 data_window = 0x800000;  // 0x400000-0xbfffff

struct {
    u8 nvram[0x800] = {};
    u8 coin_count[4] = {};
    u8 last_coin = 0;
    bool vblank_enabled = false;
} board;

// Set by the game's init function.
u32 gametype = 0;
u32 data_base = 0;

constexpr u32 gametype_exvania = 4;
constexpr u32 gametype_tinklpit = 7;

// A word of region cpu1, which holds the CPU's words in the host's order. Past the region's end
// an offset wraps round it, as the ROMs' missing address lines make it.
u16 region_word(u32 offset) {
    const std::span<const u8> bytes = region_bytes(REGION_TYPE_CPU1);
    if (bytes.size() < 2) return 0;
    u16 word;
    std::memcpy(&word, &bytes[(offset & ~1u) % (bytes.size() & ~size_t{1})], 2);
    return word;
}

void set_region_word(u32 offset, u16 word) {
    const std::span<u8> bytes = region_bytes(REGION_TYPE_CPU1);
    if (offset + 2 <= bytes.size()) std::memcpy(&bytes[offset], &word, 2);
}

// --- The microcontroller's mailbox --------------------------------------------------------------

u16 zero_r(u32, u16) { return 0; }

u16 player_word(u32 player) {
    const u16 p = input_port_read(int(player));
    u16 result = u16(p << 8);
    switch (gametype) {
    case 2:
    case 3:
    case 4:
    case 5: return result | (p & 0xff);
    case gametype_tinklpit:
        if (bit(p, 5)) result |= 0x20;
        if (bit(p, 6)) result |= 0x10;
        if (player == 1 && bit(input_port_read(1), 7)) result |= 0x80;
        if (player == 1 && bit(input_port_read(2), 7)) result |= 0x40;
        return result;
    default: return result;
    }
}

// Each coin slot counts its presses, eight bits that wrap.
void count_coins() {
    const u8 coins = u8(input_port_read(5));
    for (int slot = 0; slot < 4; ++slot) {
        const int line = 3 - slot;
        if (bit(coins, line) && !bit(board.last_coin, line)) ++board.coin_count[slot];
    }
    board.last_coin = coins;
}

u16 mcu_mailbox_r(u32 offset, u16) {
    if (offset == 0) return input_port_read(0);
    if (offset <= 4) return player_word(offset);
    if (offset <= 9) return 0xffff;
    count_coins();
    const u32 pair = (offset - 10) * 2 % 4;
    return u16(board.coin_count[pair] << 8 | board.coin_count[pair + 1]);
}

u16 dual_player_r(u32, u16) { return u16(~(input_port_read(1) << 8 | input_port_read(2))); }

// The command byte lies in the high half of the word at 0xf72.
void mcu_command_w(u32, u16, u16) {
    const u8 command = u8(region_word(0xf72) >> 8);
    if (command == 3) error_log_printf("MCU init\n");
    if (command != 7) return;
    error_log_printf("MCU get version\n");
    constexpr u16 version[] = {0x534e, 0x2d41, 0x4942, 0x534f, 0x7620, 0x7265, 0x2e31, 0x3133};
    for (u32 n = 0; n < std::size(version); ++n) set_region_word(0x1000 + 2 * n, version[n]);
}

// --- NVRAM and interrupts -----------------------------------------------------------------------

u16 nvram_r(u32 offset, u16) { return board.nvram[offset % std::size(board.nvram)]; }

void nvram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.nvram[offset % std::size(board.nvram)] = u8(data);
}

// Exvania's factory settings, as far as they are known; the rest stays erased.
void preset_exvania(std::span<u8> nvram) {
    constexpr char revision[] = "02Oct92REVISION5";
    std::memcpy(nvram.data(), revision, 16);
    constexpr u8 settings[] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0,
                               0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2};
    std::memcpy(nvram.data() + 0x10, settings, sizeof settings);
}

void nvram_handler_namcona1(OsdFile* file, bool write) {
    nvram_transfer(file, write, board.nvram, 0);
    if (!write && !file && gametype == gametype_exvania) preset_exvania(board.nvram);
}

// Five calls a frame offer levels 1 to 5, each let through by its clear bit of the mask.
void namcona1_interrupt() {
    if (!board.vblank_enabled) return;
    const int n = cpu_getiloops();
    if (n >= 0 && n < 16 && !bit(namcona1_vreg[13], n)) cpu_set_irq_line(0, n + 1, LINE_HOLD);
}

void machine_start_namcona1() {
    start_state("namcona1", board, board.nvram, board.coin_count, board.last_coin,
                board.vblank_enabled);
}

// The interrupts wait for the program to set their mask.
void machine_init_namcona1() { board.vblank_enabled = false; }

// --- Maps and machines --------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> namcona1_map[] = {
    {0x000000, 0x00053f, HANDLER_RAM,       HANDLER_RAM},
    {0x000820, 0x0008ff, {},                HANDLER_RAM},
    {0x000f60, 0x000f61, zero_r,            {}},
    {0x000f30, 0x000f71, {},                HANDLER_RAM},
    {0x000f72, 0x000f73, zero_r,            HANDLER_RAM},
    {0x000fbe, 0x000fbf, {},                HANDLER_NOP},
    {0x000fc0, 0x000fc9, {},                HANDLER_NOP},
    {0x000fc0, 0x000fd7, mcu_mailbox_r,     {}},
    {0x000fd8, 0x000fd9, {},                HANDLER_RAM},
    {0x000ffc, 0x000fff, dual_player_r,     {}},
    {0x001000, 0x07ffff, HANDLER_RAM,       HANDLER_RAM},
    {0x3f8008, 0x3f8009, {},                mcu_command_w},
    {0x400000, 0xbfffff, HANDLER_BANK2,     HANDLER_ROM},
    {0xc00000, 0xdfffff, HANDLER_BANK1,     HANDLER_ROM},
    {0xe00000, 0xe00fff, nvram_r,           nvram_w},
    {0xefff00, 0xefffff, HANDLER_RAM,       {namcona1_vreg_w, &namcona1_vreg}},
    {0xf00000, 0xf01fff, HANDLER_RAM,       {namcona1_paletteram_w, &namcona1_palette}},
    {0xf40000, 0xf7ffff, namcona1_gfxram_r, namcona1_gfxram_w},
    {0xff0000, 0xff7fff, HANDLER_RAM,       {namcona1_videoram_w, &namcona1_videoram}},
    {0xff8000, 0xffdfff, HANDLER_RAM,       {HANDLER_RAM, &namcona1_sparevram}},
    {0xffe000, 0xffefff, HANDLER_RAM,       {HANDLER_RAM, &namcona1_scroll_ram}},
    {0xfff000, 0xffffff, HANDLER_RAM,       {HANDLER_RAM, &namcona1_spriteram}},
};
// clang-format on

void construct_narrow(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)
        ->memory(namcona1_map)
        .vblank_irq(namcona1_interrupt, 5);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = machine_start_namcona1;
    md.machine_reset_fn = machine_init_namcona1;
    md.nvram_fn = nvram_handler_namcona1;
    mdesc_set_screen(md, 304, 256, {0, 303, 32, 255});
    mdesc_set_palette(md, 0x2000);
    mdesc_set_video(md, video_start_namcona1, video_update_namcona1);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_wide(MachineDescription& md) {
    construct_narrow(md);
    md.initial_visible_area = {8, 295, 32, 255};
}

// The 68000 starts with its stack at the top of the work RAM and its program in bank 1.
template <u32 Type, u32 DataBase>
void init_game() {
    gametype = Type;
    data_base = DataBase;
    constexpr u16 vectors[] = {0x0007, 0xfffc, 0x00c0, 0x0000};
    for (u32 n = 0; n < 4; ++n) set_region_word(2 * n, vectors[n]);
    bank_select(1, REGION_TYPE_CPU1, program_base);
    bank_select(2, REGION_TYPE_CPU1, data_base);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto switches_port =
    port(on_when_high(0x01, "DIP2 (Freeze)"), on_when_high(0x02, "DIP1 (Test)"),
         on_when_high(0x20, "Test"), on_when_high(0x40, "SERVICE"),
         active_high(0x80, IPT_SERVICE_SWITCH), active_high(0x1c, IPT_UNUSED));

constexpr auto player_port(int n) {
    return port(
        joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}, Active::high),
        buttons(n, {0x10, 0x20, 0x40}, Active::high), active_high(0x80, IPT_START1 + u32(n - 1)));
}

constexpr auto quiz_player_port(int n) {
    return port(buttons(n, {0x08, 0x04, 0x02, 0x01}, Active::high),
                active_high(0x80, IPT_START1 + u32(n - 1)), active_high(0x70, IPT_UNUSED));
}

constexpr auto coins_port =
    port(active_high(0x08, IPT_COIN1), active_high(0x04, IPT_COIN2), active_high(0x02, IPT_COIN3),
         active_high(0x01, IPT_COIN4), active_high(0xf0, IPT_UNKNOWN));

constexpr auto default_ports =
    join(switches_port, player_port(1), player_port(2), player_port(3), player_port(4), coins_port);
constexpr auto quiz_ports = join(switches_port, quiz_player_port(1), quiz_player_port(2),
                                 quiz_player_port(3), quiz_player_port(4), coins_port);

// --- ROMs ---------------------------------------------------------------------------------------

// The program in banks of two ROMs, even and odd bytes, then two data ROMs the same way. The
// data ROMs' window is 8 MB and they hold 4: they appear twice in it.
template <u32 ProgramBanks>
constexpr auto board_roms = [] {
    constexpr u32 data = program_base + ProgramBanks * 0x100000;
    RomRows<2 * ProgramBanks + 5> rows;
    rows.append(rom_region(REGION_TYPE_CPU1, data + data_window));
    for (u32 bank = 0; bank < ProgramBanks; ++bank) {
        rows.append(rom_interleaved(program_base + bank * 0x100000, 0x80000, {"", ""}));
    }
    for (u32 lane = 0; lane < 2; ++lane) {
        rows.append(rom_load("", data + lane, 0x200000, every_other_byte));
        rows.append(rom_reload(data + data_window / 2 + lane, 0x200000));
    }
    return unnamed(rows);
}();

// Most games have two program banks; Cosmo Gang the Puzzle and Exvania one.
constexpr auto& two_banks = board_roms<2>;
constexpr auto& one_bank = board_roms<1>;

// --- Games --------------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;

template <u32 Type>
constexpr auto init = init_game<Type, 0x280000>;
constexpr auto init_cgangpzl = init_game<0, 0x180000>;

constexpr GameRecord cgangpzl{"cgangpzl",    "",
                              "1992",        "Cosmo Gang the Puzzle (US)",
                              "Namco",       construct_narrow,
                              default_ports, one_bank,
                              no_sound,      init_cgangpzl};
constexpr GameRecord numanath{
    "numanath", "",       "1993", "Numan Athletics (World)", "Namco", construct_wide, default_ports,
    two_banks,  no_sound, init<8>};

constexpr GameRecord games[] = {
    {"bkrtmaq", "", "1992", "Bakuretsu Quiz Ma-Q Dai Bouken (Japan)", "Namco", construct_narrow,
     quiz_ports, two_banks, no_sound, init<3>},
    cgangpzl,
    clone_of(cgangpzl, "cgangpzj", "Cosmo Gang the Puzzle (Japan)"),
    {"exvania", "", "1992", "Exvania (Japan)", "Namco", construct_wide, default_ports, one_bank,
     no_sound, init_game<gametype_exvania, 0x180000>},
    {"fa", "", "1992", "F/A (Japan)", "Namco", construct_wide, default_ports, two_banks,
     ORIENT_ROT90 | no_sound, init<9>},
    {"knckhead", "", "1992", "Knuckle Heads (Japan)", "Namco", construct_wide, default_ports,
     two_banks, no_sound, init<2>},
    {"swcourt", "", "1992", "Super World Court (Japan)", "Namco", construct_narrow, default_ports,
     two_banks, no_sound, init<6>},
    {"emeralda", "", "1993", "Emeraldia (Japan)", "Namco", construct_narrow, default_ports,
     two_banks, no_sound, init<1>},
    numanath,
    clone_of(numanath, "numanatj", "Numan Athletics (Japan)"),
    {"quiztou", "", "1993", "Nettou! Gekitou! Quiztou!! (Japan)", "Namco", construct_narrow,
     quiz_ports, two_banks, no_sound, init<5>},
    {"tinklpit", "", "1993", "Tinkle Pit (Japan)", "Namco", construct_narrow, default_ports,
     two_banks, no_sound, init<gametype_tinklpit>},
};

}  // namespace

// The blitter's view of the ROMs and the work RAM.
u16 namcona1_data_rom_word(u32 offset) { return region_word(data_base + offset % data_window); }

u16 namcona1_program_rom_word(u32 offset) { return region_word(program_base + offset % 0x200000); }

u16 namcona1_work_ram_word(u32 address) { return region_word(address); }

void namcona1_enable_vblank() { board.vblank_enabled = true; }

extern const GameTable namcona1_games{games};

}  // namespace vesk
