// Psikyo's SH-2 boards: an SH-2 with the video of psikyosh_video.cpp, a serial EEPROM for the
// settings, and no sound CPU. Of the sound chips only the first register port of the FM part is
// heard, through a YM3812; what the program writes to the sample chip and the second FM port is
// only logged. Gunbird 2's board has the same parts at other addresses.
#include "audio/fm/ym3812.h"
#include "devices/eeprom.h"
#include "drivers/psikyo/psikyosh_video.h"

namespace vesk {
namespace {

// Builds the machine for two boards that differ in addresses, and ties eight games to a machine,
// ports, ROMs and an init. A Wiring passed as template argument gives each board its own memory
// map, whose handlers split the SH-2's 32-bit accesses into byte lanes for the EEPROM, the FM part
// and the palette. A game's init leaves its choices in globals that other steps read later: the
// EEPROM flag must be set before psikyosh_nvram runs, and idle_long before the idle-loop reader
// can return real data.
constexpr int main_cpu = 0;

// Latches: one byte lane sets a register number, and a later access may bring the data that is
// logged against it.
struct {
    u8 fm2_register = 0;  // for the log
    u8 pcm_register = 0;
} board;

// Set by init for each game, both ways, so that nothing carries over from another game; it matters
// only when there is no saved EEPROM file.
bool psikyosh_factory_eeprom = false;  // a new EEPROM gets the factory settings
// Null when the game has no idle-loop reader. The reader takes the place of plain RAM for this
// long, so it needs the pointer to return what the program stored.
u32* idle_long = nullptr;              // the main RAM behind an idle-loop reader

MappedRam<u32> palette_ram;

// A field added to board has to be listed here too, or start_state is not told of it.
void machine_start_psikyosh() {
    start_state("psikyosh", board, board.fm2_register, board.pcm_register);
}

// A zero bit in mem_mask marks a data bit that takes part in the access. Lane 3 is the top byte,
// at the lowest address: with mask 0x00ffffff lane 3 gives true and lanes 2 to 0 give false, while
// mask 0, a whole long, gives true for all four.
constexpr bool lane_accessed(u32 mem_mask, int lane) {
    return (mem_mask >> (8 * lane) & 0xff) == 0;
}

// --- The SH-2's devices -------------------------------------------------------------------------

u32 psikyosh_inputs_r(u32, u32) {
    // Port 0 lands in bits 31 to 24 and port 3 in bits 7 to 0, so the order of the ports in the
    // input tables fixes the byte where the program finds each.
    return input_port_read(0) << 24 | input_port_read(1) << 16 | input_port_read(2) << 8 |
           input_port_read(3);
}

u32 psikyosh_eeprom_r(u32, u32 mem_mask) {
    // The bit from the chip appears as bit 28 of the long: a 1 reads as 0x10000000. Word and long
    // reads that include the top byte pass this test too.
    if (lane_accessed(mem_mask, 3)) return u32(eeprom_read_bit()) << 28;
    error_log_printf("Unk EEPROM read mask %x\n", mem_mask);
    return 0;
}

void psikyosh_eeprom_w(u32, u32 data, u32 mem_mask) {
    // All three lines sit in the top byte, so without that lane the data says nothing about them
    // and they must keep their state.
    if (!lane_accessed(mem_mask, 3)) {
        error_log_printf("Unk EEPROM write %x mask %x\n", data, mem_mask);
        return;
    }
    // The data bit has to be in place before the clock moves, because a serial EEPROM takes its
    // input on the rising clock edge and one write may change both. A top byte of 0xa0 presents a
    // 1 with the clock low, and 0xe0 then clocks it in.
    eeprom_write_bit(bit(data, 29));
    // Bit 31 works as a chip select, so its inverse drives the reset line: high lets a command
    // run, low ends it.
    eeprom_set_reset_line(!bit(data, 31));
    eeprom_set_clock_line(bit(data, 30) ? LINE_ASSERT : LINE_CLEAR);
}

// Eight bits a gun: red, green and blue from the top.
void psikyosh_palette_w(u32 offset, u32 data, u32 mem_mask) {
    u32& color = palette_ram[offset];
    // Merge first, then take the colour from the stored long: a byte or word write changes part of
    // a colour, and the other guns must keep their values. The low byte is stored but has no
    // effect on the colour.
    combine_data(color, data, mem_mask);
    palette_set_color(offset, u8(color >> 24), u8(color >> 16), u8(color >> 8));
}

u32 psikyosh_ym_status_r(u32, u32) { return u32(YM3812_read(0, 0)) << 24; }

void psikyosh_ym_w(u32, u32 data, u32 mem_mask) {
    // The lanes are handled from the top down, so one wide write can select a register and then
    // fill it: data 0x20010000 with mask 0x0000ffff selects register 0x20 and writes 0x01 to it.
    if (lane_accessed(mem_mask, 3)) YM3812_write(0, 0, u8(data >> 24));
    if (lane_accessed(mem_mask, 2)) YM3812_write(0, 1, u8(data >> 16));
    if (lane_accessed(mem_mask, 1)) board.fm2_register = u8(data >> 8);
    if (lane_accessed(mem_mask, 0)) {
        error_log_printf("FM2: write %x to register %x\n", data & 0xff, board.fm2_register);
    }
}

void psikyosh_pcm_w(u32, u32 data, u32 mem_mask) {
    // Latched before the data lane is looked at, so that a write covering both is logged under its
    // own register.
    if (lane_accessed(mem_mask, 3)) board.pcm_register = u8(data >> 24);
    if (lane_accessed(mem_mask, 2)) {
        error_log_printf("PCM: write %x to register %x\n", data >> 16, board.pcm_register);
    }
}

void psikyosh_ym_irq(int state) {
    // Level 12 outranks the frame interrupt's level 4 on the SH-2. The line follows the chip's
    // state, so it stays asserted until the chip lets go.
    cpu_set_irq_line(main_cpu, 12, state ? LINE_ASSERT : LINE_CLEAR);
}

// Held until the CPU takes it, so a frame that falls while interrupts are masked is not lost. This
// also wakes a CPU put to sleep by idle_loop_r.
void psikyosh_interrupt() { cpu_set_irq_line(main_cpu, 4, LINE_HOLD); }

// --- The maps -----------------------------------------------------------------------------------

// Where a board puts its parts.
struct Wiring {
    // Wiring is used as a template argument, so its members must stay public and of types the
    // compiler can compare, such as these integers.
    u32 bank;  // the window onto the data ROM
    u32 bank_end;
    // The map adds fixed offsets to this base, for example 0x40000 for the palette, so the parts
    // cannot be moved separately.
    u32 video;  // sprites, tiles, palette, spare RAM and the registers, from here on
    u32 sound;
    // The input long comes first and the EEPROM long follows at +4.
    u32 inputs;     // and the EEPROM
    u32 idle_long;  // of main RAM, that the program polls while it waits
};

// The bank window is 0x200000 bytes, the size of the largest data ROM loaded here, hotgmck's.
constexpr Wiring first_board{.bank = 0x02000000,
                             .bank_end = 0x021fffff,
                             .video = 0x03000000,
                             .sound = 0x05000000,
                             .inputs = 0x05800000,
                             .idle_long = 0x0600000c};
// The window is 0x80000 bytes, just the length of the data ROM in gunbird2_roms.
constexpr Wiring gunbird2_board{.bank = 0x05000000,
                                .bank_end = 0x0507ffff,
                                .video = 0x04000000,
                                .sound = 0x03100000,
                                .inputs = 0x03000000,
                                .idle_long = 0x0604000c};

// clang-format off
template <Wiring W>
constexpr MapRow<u32> psikyosh_map[] = {
    {0x00000000,         0x000fffff,         HANDLER_ROM,          HANDLER_ROM},
    {W.bank,             W.bank_end,         HANDLER_BANK1,        HANDLER_ROM},
    {W.video,            W.video + 0x03fff,  HANDLER_RAM,          {HANDLER_RAM, &psikyosh_sprite_ram}},
    {W.video + 0x04000,  W.video + 0x0ffff,  HANDLER_RAM,          {HANDLER_RAM, &psikyosh_bg_ram}},
    {W.video + 0x40000,  W.video + 0x43fff,  HANDLER_RAM,          {psikyosh_palette_w, &palette_ram}},
    {W.video + 0x50000,  W.video + 0x501ff,  HANDLER_RAM,          HANDLER_RAM},
    {W.video + 0x5ffe0,  W.video + 0x5ffff,  {},                   {HANDLER_RAM, &psikyosh_vregs}},
    {W.sound,            W.sound + 3,        psikyosh_ym_status_r, psikyosh_ym_w},
    {W.sound + 4,        W.sound + 7,        {},                   psikyosh_pcm_w},
    {W.inputs,           W.inputs + 3,       psikyosh_inputs_r,    {}},
    {W.inputs + 4,       W.inputs + 7,       psikyosh_eeprom_r,    psikyosh_eeprom_w},
    {0x06000000,         0x060fffff,         HANDLER_RAM,          HANDLER_RAM},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr EepromInterface psikyosh_eeprom_interface{
    8, 8, "*110x", "*101x", "*111x", "*10000xxxxxxx", "*10011xxxxxxx"};

constexpr u8 psikyosh_factory_image[16] = {0x00, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

void psikyosh_nvram(OsdFile* file, bool write) {
    if (write) {
        // With no file to write to, the settings are simply not saved.
        if (file) eeprom_save(*file);
        return;
    }
    // The chip's layout must be known before its contents are loaded or filled, so this comes
    // ahead of both paths below.
    eeprom_init(psikyosh_eeprom_interface);
    if (file) {
        eeprom_load(*file);
        return;
    }
    // Clears the whole chip first, because the factory image gives sixteen bytes and the rest
    // should not be left to chance.
    std::ranges::fill(eeprom_get_data(), 0);
    if (psikyosh_factory_eeprom) eeprom_set_data(psikyosh_factory_image);
}

constexpr YM3812Interface psikyosh_ym3812{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {35}, .irq_handler = {psikyosh_ym_irq}};

template <Wiring W>
void construct(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_SH2, 28'636'350)
        ->memory(psikyosh_map<W>)
        .vblank_irq(psikyosh_interrupt);
    md.machine_start_fn = machine_start_psikyosh;
    md.nvram_fn = psikyosh_nvram;
    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    // The bounds are inclusive: 320 by 224 pixels are shown out of 512 by 256.
    mdesc_set_screen(md, 512, 256, {0, 319, 0, 223});
    md.gfx_decode_list = psikyosh_graphics;
    // Palette RAM holds 4096 colours, but an 8-bit element starts at 16 times its colour code and
    // spans 256 pens: code 254 reaches pen 254 x 16 + 255 = 4319.
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, psikyosh_vstart, psikyosh_vupdate);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", psikyosh_ym3812);
}

constexpr auto construct_psikyosh = construct<first_board>;
constexpr auto construct_gunbird2 = construct<gunbird2_board>;

// --- The games' inits ---------------------------------------------------------------------------

// The program polls a long of main RAM while it waits for the next frame: at these places the
// SH-2 may as well sleep until its interrupt.
template <u32... Pcs>
u32 idle_loop_r(u32, u32) {
    // The addresses in Pcs must match the PC as the CPU core reports it during the read, and they
    // hold for one program version only.
    const u32 pc = activecpu_get_reg(REG_PC);
    // Reads from other places go through without sleeping, since only a polling loop has nothing
    // to do until the interrupt.
    if (((pc == Pcs) || ...)) cpu_spinuntil_int();
    return idle_long ? *idle_long : 0;
}

struct Setup {
    // Whether bank 1 is pointed at the data behind the program; without it init selects no bank.
    bool data_rom;
    bool bg_enable;
    bool factory_eeprom;
};

// W must be the wiring that the game's construct function uses, or the idle-loop reader lands on
// the wrong address.
template <Setup S, Wiring W = first_board, ReadFunction<u32> IdleLoop = nullptr>
void init() {
    psikyosh_set_bg_enable(S.bg_enable);
    psikyosh_factory_eeprom = S.factory_eeprom;
    // The program fills the first 0x100000 bytes of the CPU region, and program_and_data loads the
    // data ROM right behind it.
    if constexpr (S.data_rom) bank_select(1, REGION_TYPE_CPU1, 0x100000);
    idle_long = nullptr;
    if constexpr (IdleLoop != nullptr) {
        // Replaces reads of these four bytes; writes still reach RAM through the map. The returned
        // pointer is the memory behind them.
        idle_long = install_mem_read32_handler(main_cpu, W.idle_long, W.idle_long + 3, IdleLoop);
    }
}

// Has no idle-loop reader, so idle_long stays null. Three game records share it.
constexpr auto init_hotgmck =
    init<Setup{.data_rom = true, .bg_enable = false, .factory_eeprom = false}>;
// These polling loops run from main RAM, at 0x06000000 and up.
constexpr auto init_s1945ii =
    init<Setup{.data_rom = false, .bg_enable = false, .factory_eeprom = true}, first_board,
         idle_loop_r<0x0609fc6a, 0x0609fed4, 0x060a0172>>;
// Here the loops run from the program ROM, below 0x00100000.
constexpr auto init_soldivid =
    init<Setup{.data_rom = false, .bg_enable = false, .factory_eeprom = false}, first_board,
         idle_loop_r<0x0001afac, 0x0001ae76>>;
constexpr auto init_sbomberb =
    init<Setup{.data_rom = false, .bg_enable = true, .factory_eeprom = true}, first_board,
         idle_loop_r<0x060a10ee, 0x060a165a, 0x060a1382>>;
constexpr auto init_daraku =
    init<Setup{.data_rom = true, .bg_enable = false, .factory_eeprom = false}, first_board,
         idle_loop_r<0x0004761c, 0x00047978>>;
// The one init with gunbird2_board, which puts the reader at 0x0604000c.
constexpr auto init_gunbird2 =
    init<Setup{.data_rom = true, .bg_enable = true, .factory_eeprom = true}, gunbird2_board,
         idle_loop_r<0x06028974, 0x06028e64, 0x06028be6>>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
// A player's start, buttons and joystick, from the low bit up.
constexpr auto player_stick(int n) {
    return join(active_low(0x01, n == 1 ? IPT_START1 : IPT_START2),
                joystick_8way(n, {.up = 0x80, .down = 0x40, .left = 0x10, .right = 0x20}));
}

// Button 1 is bit 3, button 2 bit 2 and button 3 bit 1, between start at bit 0 and the joystick in
// the high nibble.
constexpr auto player(int n) { return join(player_stick(n), buttons(n, {0x08, 0x04, 0x02})); }
constexpr auto two_button_player(int n) { return join(player_stick(n), buttons(n, {0x08, 0x04})); }

constexpr auto system_port = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x10, IPT_SERVICE1),
    service_mode(0x20));

// The order of the joined ports is their number in psikyosh_inputs_r: the system port, being last,
// is the low byte.
constexpr auto psikyosh_ports = join(
    port(player(1)), port(player(2)),
    port(on_when_low(0x01, "3"), unknown_switches<0x3e>(), on_when_high(0x40, "Unknown", is_default),
         on_when_high(0x80, "Unknown", is_default)),
    system_port);

// Daraku's buttons 3 and 4 lie in the third port.
constexpr auto daraku_ports = join(
    port(two_button_player(1)), port(two_button_player(2)),
    port(active_low(0x04, IPT_BUTTON4 | ipf_player(2)), active_low(0x08, IPT_BUTTON3 | ipf_player(2)),
         active_low(0x40, IPT_BUTTON4 | ipf_player(1)), active_low(0x80, IPT_BUTTON3 | ipf_player(1))),
    system_port);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program =
    join(rom_region(REGION_TYPE_CPU1, 0x100000), rom_interleaved(0, 0x80000, {"", ""}, 2));

// The two program halves of 0x80000 bytes interleave to 0x100000, where the data begins;
// DataLength only enlarges the region behind them.
template <u32 DataLength>
constexpr auto program_and_data = join(rom_region(REGION_TYPE_CPU1, 0x100000 + DataLength),
                                       rom_interleaved(0, 0x80000, {"", ""}, 2),
                                       rom_load("", 0x100000, DataLength));

// Length is that of one ROM of the pair: 0x400000 gives a region of 0x800000 bytes.
template <u32 Length>
constexpr auto tiles = join(rom_region(REGION_TYPE_GFX1, 2 * Length, REGIONFLAG_DISPOSE),
                            rom_interleaved(0, Length, {"", ""}, 2));

template <u32 Length>
constexpr auto samples = rom_image(REGION_TYPE_SOUND1, "", Length);

constexpr auto s1945ii_roms = unnamed(join(program, tiles<0x400000>, samples<0x400000>));

// Sol Divide's tiles lie high in their region, and byte-swapped.
constexpr RomLayout swapped_words{.group = 2, .skip = 2, .reverse = true};
// The two ROMs supply alternate pairs of bytes, the second starting 2 bytes on, and end exactly at
// 0x2800000. At 128 bytes per 4-bit tile, the first loaded tile is code 0x2000000 / 128 = 0x40000.
constexpr auto soldivid_roms =
    unnamed(join(program, rom_region(REGION_TYPE_GFX1, 0x2800000, REGIONFLAG_DISPOSE),
                 rom_load("", 0x2000000, 0x400000, swapped_words),
                 rom_load("", 0x2000002, 0x400000, swapped_words), samples<0x400000>));

constexpr auto hotgmck_roms =
    unnamed(join(program_and_data<0x200000>, tiles<0x400000>, samples<0x800000>));
constexpr auto hgkairak_roms =
    unnamed(join(program_and_data<0x100000>, tiles<0x400000>, samples<0x800000>));
constexpr auto daraku_roms =
    unnamed(join(program_and_data<0x100000>, tiles<0x400000>, samples<0x400000>));
constexpr auto loderndf_roms = s1945ii_roms;
constexpr auto gunbird2_roms =
    unnamed(join(program_and_data<0x80000>, tiles<0x800000>, samples<0x400000>));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 no_sound = GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NO_SOUND;

// clang-format off
constexpr GameRecord games[] = {
    {"s1945ii", "", "1997", "Strikers 1945 II", "Psikyo",
     construct_psikyosh, psikyosh_ports, s1945ii_roms, ORIENT_ROT270 | no_sound, init_s1945ii},
    {"soldivid", "", "1997", "Sol Divide (Japan)", "Psikyo",
     construct_psikyosh, psikyosh_ports, soldivid_roms, ORIENT_ROT0 | no_sound, init_soldivid},
    {"sbomberb", "", "1998", "Space Bomber (ver. B) (Japan)", "Psikyo",
     construct_psikyosh, psikyosh_ports, s1945ii_roms, ORIENT_ROT270 | no_sound, init_sbomberb},
    {"daraku", "", "1998", "Daraku Tenshi - The Fallen Angels (Japan)", "Psikyo",
     construct_psikyosh, daraku_ports, daraku_roms, ORIENT_ROT0 | no_sound, init_daraku},
    {"hotgmck", "", "1997", "Taisen Hot Gimmick (Japan)", "Psikyo",
     construct_psikyosh, psikyosh_ports, hotgmck_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     init_hotgmck},
    {"hgkairak", "", "1998", "Taisen Hot Gimmick Kairakuten (Japan)", "Psikyo",
     construct_psikyosh, psikyosh_ports, hgkairak_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     init_hotgmck},
    {"loderndf", "", "2000", "Lode Runner - The Dig Fight (ver. B)  (Japan)", "Psikyo",
     construct_psikyosh, psikyosh_ports, loderndf_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING,
     init_hotgmck},
    {"gunbird2", "", "1998", "Gunbird 2 (ver. B?)", "Psikyo",
     construct_gunbird2, psikyosh_ports, gunbird2_roms, ORIENT_ROT270 | no_sound, init_gunbird2},
};
// clang-format on

}  // namespace

// A const at namespace scope is private to its source file unless declared extern, and this table
// has to be reachable from outside.
extern const GameTable psikyosh_games{games};

}  // namespace vesk
