// Nintendo's PlayChoice-10: a Z80 board that counts coins into play time, lets the player choose
// a game and shows its text screen on the upper monitor, and a console game board (N2A03 and
// 2C03) that runs the cartridge on the lower one. The Z80 holds the game CPU in reset or halt,
// chooses which screens are lit, and sees each of the game's NMIs.
#include "drivers/nintendo/cartridge.h"
#include "drivers/nintendo/console_board.h"

namespace vesk {
namespace {

// These two numbers are positions in the order of the mdesc_add_cpu calls in construct_pc10.
// Swapping those calls without changing them would send resets, halts and NMIs to the wrong CPU.
constexpr int bios_cpu = 0;
constexpr int game_cpu = 1;

// What differs between cartridges once the write handlers are installed. An init function fills it
// through choose, and machine_init_pc10, the pad reader and the video code read it; a reset
// applies it again but does not change it.
struct Setup {
    bool gun = false;
    int mirroring = PPU_MIRROR_FOUR_SCREEN;
    void (*map_program)() = nullptr;  // the cartridge's banks at power-on
};
Setup setup;

// The latches the BIOS writes through its I/O ports, with the pads' shift registers and the RAM at
// 0x8800. machine_init_pc10 clears them one by one, so a new field that should not survive a reset
// has to be added there, and to machine_start_pc10 as well.
struct Board {
    u8 game_nmi = 0;      // the game took an NMI, until the BIOS reads port 3
    u8 bios_display = 0;  // 1 blanks the upper screen and opens its video RAM to writes
    // While 1, START and SELECT are hidden from the game and a gun's trigger is held back.
    u8 controller_mask = 1;
    // 1 blanks the lower screen. After a reset it is 0, so the game's picture is shown until the
    // BIOS says otherwise.
    u8 game_display_mask = 0;
    // Decides what a vertical blank does to the Z80: an NMI when 1, and otherwise perhaps a reset,
    // as pc10_bios_interrupt shows.
    u8 nmi_enable = 0;
    u8 watchdog_disable = 0;
    u8 cart_select = 0;
    u8 upper_ram = 0;  // not cleared by a reset
    // Shift registers: loaded by pc10_pad_strobe_w and emptied one bit at a time as the game reads
    // its pad ports.
    u8 pads[2] = {};
    // Two kilobytes, of which the second can be reached only while upper_ram is 1.
    u8 bios_ram[0x800] = {};
};
Board board;

MappedRam<u8> work_ram;

void machine_start_pc10() {
    start_state("playch10", board, board.game_nmi, board.bios_display, board.controller_mask,
                board.game_display_mask, board.nmi_enable, board.watchdog_disable,
                board.cart_select, board.upper_ram, board.pads, board.bios_ram);
    // The bank calls further down name just a window and a bank, so the region and the CPU they
    // work on are given once here.
    cart_start({.region = REGION_TYPE_CPU2, .cpu = game_cpu});
}

// Puts the latches back to their power-on state and applies the cartridge's setup. The BIOS RAM
// and upper_ram are left out on purpose: what the BIOS keeps there outlives a reset.
void machine_init_pc10() {
    board.game_nmi = board.bios_display = board.game_display_mask = 0;
    board.watchdog_disable = board.nmi_enable = board.cart_select = 0;
    board.pads[0] = board.pads[1] = 0;
    // START and SELECT stay hidden from the game until the BIOS writes a 1 to port 1.
    board.controller_mask = 1;
    ppu_reset(0, 2);  // the machine's screen holds both monitors: two scanlines a PPU line
    // Applied at each reset because the latch and 32 KB bank controllers change the mirroring
    // while the game runs.
    ppu_set_mirroring(0, setup.mirroring);
    // Null for cartridges whose 32 KB program lies directly at 0x8000 and has no banks to place.
    // The others need their banks in place before the game CPU is released, since it takes its
    // reset vector from the top of that space.
    if (setup.map_program) setup.map_program();
    // The latches of ports 4 and 5 come out of a reset clear: the game CPU stands in reset and
    // halted until the BIOS lets it go.
    cpu_drive_reset_line(game_cpu, LINE_ASSERT);
    // Reset and halt are separate lines, and the BIOS has to write a 1 to both port 4 and port 5
    // before the game runs.
    cpu_drive_halt_line(game_cpu, LINE_ASSERT);
}

// --- The BIOS board -----------------------------------------------------------------------------

void pc10_bios_interrupt() {
    // Called at each vertical blank. After a reset both flags are 0, so the BIOS has to enable the
    // NMI or disable the watchdog before the first blank, or the Z80 is reset. With the NMI
    // enabled the watchdog flag is not looked at.
    if (board.nmi_enable) {
        cpu_set_irq_line(bios_cpu, NMI_LINE, LINE_PULSE);
    } else if (!board.watchdog_disable) {
        cpu_drive_reset_line(bios_cpu, LINE_PULSE);
    }
}

// The PPU calls this in place of a direct interrupt, so that the NMI reaches the game CPU and also
// leaves a mark for the BIOS. The mark stays until port 3 is read, so several NMIs between two
// reads count as one.
void pc10_game_nmi(int) {
    cpu_set_irq_line(game_cpu, NMI_LINE, LINE_PULSE);
    board.game_nmi = 1;
}

// While the upper RAM is off, the window's second kilobyte is its first again.
u8& bios_ram_at(u32 offset) { return board.bios_ram[offset & (board.upper_ram ? 0x7ff : 0x3ff)]; }

// Offset 0x405, which is address 0x8c05, reaches byte 0x005 while the upper RAM is off and byte
// 0x405 while it is on. Reads and writes share bios_ram_at, so they cannot disagree about this.
u8 pc10_bios_ram_r(u32 offset) { return bios_ram_at(offset); }
void pc10_bios_ram_w(u32 offset, u8 data) { bios_ram_at(offset) = data; }

// Writes made while the upper screen is lit are dropped. The BIOS first writes a 0 to port 0,
// which blanks the screen, then changes the text and lights it again; reads are not restricted.
void pc10_videoram_w(u32 offset, u8 data) {
    if (board.bios_display) generic_videoram_w(offset, data);
}

u8 pc10_port0_r(u32) {
    const u8 value = u8(input_port_read(0));
    // Bit 3 does not come from the switches: it is forced low once the game has taken an NMI and
    // high until then.
    return board.game_nmi ? u8(value & ~0x08) : u8(value | 0x08);
}

// The read itself is the acknowledgement, and the value returned carries nothing.
u8 pc10_nmi_detect_clear_r(u32) {
    board.game_nmi = 0;
    return 0;
}

template <u8 Board::*Flag>
void inverted_flag_w(u32, u8 data) {
    // Stores 1 when bit 0 of the data is 0, and 0 when it is 1; the other bits are ignored. The
    // fields name what is blanked or hidden, while a 1 from the BIOS means shown or allowed, hence
    // the inversion.
    board.*Flag = u8(!bit(data, 0));
}

template <u8 Board::*Flag>
void flag_w(u32, u8 data) {
    // Bit 0 as it stands, for the latches whose 1 means the same on the port as in the field.
    board.*Flag = u8(bit(data, 0));
}

// These names are references to instances of the two templates, one for each latch, so that the
// I/O map can list them like ordinary handlers. The choice of template matters: with the wrong one
// the latch would work backwards.
inline constexpr auto& pc10_bios_display_w = inverted_flag_w<&Board::bios_display>;
inline constexpr auto& pc10_controller_mask_w = inverted_flag_w<&Board::controller_mask>;
inline constexpr auto& pc10_game_display_mask_w = inverted_flag_w<&Board::game_display_mask>;
inline constexpr auto& pc10_nmi_enable_w = flag_w<&Board::nmi_enable>;
inline constexpr auto& pc10_watchdog_disable_w = flag_w<&Board::watchdog_disable>;
inline constexpr auto& pc10_upper_ram_enable_w = flag_w<&Board::upper_ram>;

void pc10_game_reset_w(u32, u8 data) {
    // A 1 lets the CPU go and a 0 holds it. The line keeps its level between writes, so the game
    // stays in reset as long as the BIOS leaves it there.
    cpu_drive_reset_line(game_cpu, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

void pc10_game_halt_w(u32, u8 data) {
    cpu_drive_halt_line(game_cpu, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
}

void pc10_ppu_reset_w(u32, u8 data) {
    // Passes the same two scanlines a line as machine_init_pc10; a different number here would
    // change the picture's height after the BIOS resets the PPU.
    if (bit(data, 0)) ppu_reset(0, 2);
}

// Only slot 0 is fitted, so the selection changes nothing.
void pc10_cart_select_w(u32 offset, u8 data) {
    // Ports 0x0b to 0x0e each set one bit of the selection. A 1 written to port 0x0d has offset 2
    // and sets bit 2, value 4, leaving the other three bits alone.
    const int n = int(offset & 3);
    board.cart_select = u8((board.cart_select & ~(1 << n)) | bit(data, 0) << n);
}

// --- The game's pads ----------------------------------------------------------------------------

// The pads latch while the strobe is low; the BIOS can hide START and SELECT from the game.
void pc10_pad_strobe_w(u32, u8 data) {
    // A write of 1 changes nothing. The 0 that follows takes a fresh copy of both pads, so the
    // buttons the game then reads bit by bit all belong to one moment.
    if (bit(data, 0)) return;
    board.pads[0] = u8(input_port_read(3));
    // 0xf3 clears bits 2 and 3, where the port places the two start buttons. The second pad's port
    // has no buttons on these bits, so it needs no mask.
    if (board.controller_mask) board.pads[0] &= 0xf3;
    board.pads[1] = u8(input_port_read(4));
}

// Hands out the lowest bit first and shifts zeros in from the top, so after eight reads the answer
// is 0 until the next strobe. A latch of 0x12 reads as 0, 1, 0, 0, 1, 0, 0, 0. The caller's
// register is changed through the reference.
u8 shift_out(u8& latch) {
    const u8 value = latch & 1;
    latch >>= 1;
    return value;
}

// Bit 6 is set in each answer, so the game reads 0x40 or 0x41. Reading has a side effect: it moves
// the register on.
u8 pc10_pad1_r(u32) { return u8(shift_out(board.pads[0]) | 0x40); }

// A gun answers on the second pad's port: bit 3 low when it sees light, the trigger in bit 4.
u8 pc10_pad2_r(u32) {
    // The second pad is shifted before the gun is considered, so bit 0 still carries its buttons
    // on a gun game.
    u8 value = u8(shift_out(board.pads[1]) | 0x40);
    if (!setup.gun) return value;
    // Ports 5 and 6 hold the horizontal and the vertical aim; bit 3 is raised when there is no
    // light at that point.
    if (!console_gun_sees_light(input_port_read(5), input_port_read(6))) value |= 0x08;
    // The trigger is the first player's first button, bit 1 of port 3, read directly and not
    // through the pad's latch. Like START and SELECT it is withheld while the controller mask is
    // 1.
    if (!board.controller_mask && bit(input_port_read(3), 1)) value |= 0x10;
    return value;
}

// --- The cartridges' bank controllers -----------------------------------------------------------

constexpr SerialMapperTraits pc10_serial{};
constexpr IrqMapperTraits pc10_irq{};

// These two bind a set of traits to a shared bank controller, giving it the plain offset and data
// form that a write handler must have.
void pc10_serial_mapper_w(u32 offset, u8 data) { serial_mapper_write(pc10_serial, offset, data); }
void pc10_irq_mapper_w(u32 offset, u8 data) { irq_mapper_write(pc10_irq, offset, data); }

void pc10_latch_mapper_w(u32 offset, u8 data) {
    // The handler is installed at 0x8000, so that is added back to get the address, and its top
    // four bits choose the register. Offset 0x2345 is address 0xa345 and goes to 0xa000; writes to
    // 0x8000-0x9fff do nothing.
    switch ((offset + 0x8000) & 0xf000) {
    // Switches the 8 KB at 0x8000. The three windows above it keep what last_32k_of_128k put
    // there, and the mask of 15 covers the sixteen banks of a 128 KB program.
    case 0xa000: cart_map_8k(0, data & 15); break;
    case 0xb000: ppu_set_videorom_bank(0, 0, 1, data, 256); break;
    case 0xc000: ppu_set_videorom_bank(0, 0, 4, data, 256); break;
    case 0xd000: ppu_set_videorom_bank(0, 4, 1, data, 256); break;
    case 0xe000: ppu_set_videorom_bank(0, 4, 4, data, 256); break;
    // Any non-zero byte selects horizontal mirroring, not just one with bit 0 set.
    case 0xf000: ppu_set_mirroring(0, data ? PPU_MIRROR_HORIZONTAL : PPU_MIRROR_VERTICAL); break;
    default: break;
    }
}

// All eight pattern pages change at once. 512 characters of 16 bytes make 8 KB, and the mask of 3
// matches the four banks in the 0x8000 bytes of chr8k_roms.
void pc10_chr8k_bank_w(u32, u8 data) { ppu_set_videorom_bank(0, 0, 8, data & 3, 512); }
// Only the window at 0x8000 moves. The 16 KB at 0xc000 stay on the last bank, placed at reset, so
// the vectors remain in view through each switch.
void pc10_prg16k_bank_w(u32, u8 data) { cart_map_16k(0, data & 7); }
// Bit 1 of the data chooses between the two 8 KB halves of chr_6000_roms: writing 3 selects bank
// 1, writing 1 selects bank 0.
void pc10_chr_6000_w(u32, u8 data) { ppu_set_videorom_bank(0, 0, 8, (data >> 1) & 1, 512); }

// One byte sets both things: bits 0 to 2 the 32 KB program bank and bit 4 which single page of
// video RAM is shown. 0x13 selects bank 3 and the high page. As the whole program space changes,
// the code that writes here has to continue properly in the new bank.
void pc10_prg32k_bank_w(u32, u8 data) {
    ppu_set_mirroring(0, bit(data, 4) ? PPU_MIRROR_SINGLE_HIGH : PPU_MIRROR_SINGLE_LOW);
    cart_map_32k(data & 7);
}

// --- Init functions -----------------------------------------------------------------------------

void choose(int mirroring = PPU_MIRROR_FOUR_SCREEN, void (*map_program)() = nullptr,
            bool gun = false) {
    // Replaces the whole setup, so a field that a caller leaves out gets its default and not what
    // was chosen for an earlier game.
    setup = {.gun = gun, .mirroring = mirroring, .map_program = map_program};
}

// The game CPU's map is the same for all cartridges, so a bank controller is added by laying its
// write handler over the range it answers to. Reads from that range still go to the program.
void cartridge_with(u32 start, u32 end, WriteHandler<u8> mapper) {
    install_mem_write_handler(game_cpu, start, end, mapper);
}

// The end address is inclusive, as in the maps: 0x6fff gives 4 KB and 0x7fff gives 8 KB. Reads and
// writes are installed separately, and both are needed.
void game_ram(u32 end) {
    install_mem_read_handler(game_cpu, 0x6000, end, HANDLER_RAM);
    install_mem_write_handler(game_cpu, 0x6000, end, HANDLER_RAM);
}

// For a fixed 32 KB program with fixed patterns: no bank controller and nothing to map at reset.
void init_pc10_plain() { choose(); }
// Differs from the plain cartridge only in the gun flag, which turns on the extra bits in
// pc10_pad2_r and the crosshair.
void init_pc10_gun() { choose(PPU_MIRROR_FOUR_SCREEN, nullptr, true); }
void init_pc10_horizontal() { choose(PPU_MIRROR_HORIZONTAL); }

// Just the patterns are banked, so there is no program to place at reset. Writes to 0x8000-0x8fff
// are caught, and the ROM above is not watched.
void init_pc10_chr8k() {
    choose();
    cartridge_with(0x8000, 0x8fff, pc10_chr8k_bank_w);
}

// The copy of 0x28000-0x2ffff: the last 32 KB of a 128 KB program.
void last_32k_of_128k() { cart_map_32k(3); }

// The last 32 KB are two 16 KB banks, 6 and 7. The first is what stands at 0x8000 until the game
// switches it, and bank 7 stays at 0xc000.
void init_pc10_prg16k() {
    choose(PPU_MIRROR_VERTICAL, last_32k_of_128k);
    cartridge_with(0x8000, 0xffff, pc10_prg16k_bank_w);
}

// The register sits at the single address 0x6000, below the program, so writes to the ROM's own
// range have no effect here.
void init_pc10_chr_6000() {
    choose();
    cartridge_with(0x6000, 0x6000, pc10_chr_6000_w);
}

template <u8 Mask, u32 Bank32k>
void serial_program() {
    // The last 32 KB go in first, so that the CPU finds its vectors, and then the controller is
    // reset. The mask is one less than the number of 16 KB banks: 7 for 128 KB and 15 for 256 KB.
    // Mask and bank are template arguments because map_program is a plain function pointer and can
    // carry no values.
    cart_map_32k(Bank32k);
    serial_mapper_reset(Mask);
}

void init_pc10_serial() {
    choose(PPU_MIRROR_FOUR_SCREEN, serial_program<7, 3>);
    cartridge_with(0x8000, 0xffff, pc10_serial_mapper_w);
}

// The same controller with a program twice as long: sixteen banks of 16 KB, the last two of which
// form 32 KB bank 7.
void init_pc10_serial_256k() {
    choose(PPU_MIRROR_FOUR_SCREEN, serial_program<15, 7>);
    cartridge_with(0x8000, 0xffff, pc10_serial_mapper_w);
}

void init_pc10_latch() {
    choose(PPU_MIRROR_FOUR_SCREEN, last_32k_of_128k);
    cartridge_with(0x8000, 0xffff, pc10_latch_mapper_w);
    // These 4 KB are the ones nvram_handler_pc10 saves for the game that has a battery, so the two
    // ranges have to match.
    game_ram(0x6fff);
}

// Gives the reset the form that map_program expects: a function without arguments.
void irq_program() { irq_mapper_reset(pc10_irq); }

void init_pc10_irq() {
    choose(PPU_MIRROR_FOUR_SCREEN, irq_program);
    cartridge_with(0x8000, 0xffff, pc10_irq_mapper_w);
    game_ram(0x7fff);
}

// Unlike the other banked programs, these start on the first 32 KB and not the last. Each bank
// fills the whole program space, so the bank shown at reset has to hold the vectors.
void first_32k() { cart_map_32k(0); }

void init_pc10_prg32k() {
    choose(PPU_MIRROR_FOUR_SCREEN, first_32k);
    cartridge_with(0x8000, 0xffff, pc10_prg32k_bank_w);
}

// Mike Tyson's Punch-Out!! keeps 4 KB at 0x6000 with a battery.
void nvram_handler_pc10(OsdFile* file, bool write) {
    // The RAM at 0x6000 lies inside the game program's region, at the same offset as its CPU
    // address, so it can be taken from there directly.
    const std::span<u8> memory = region_bytes(REGION_TYPE_CPU2);
    // If the region is missing or ends before 0x7000, nothing is loaded or saved, since the range
    // asked for below would run past its end.
    if (memory.size() < 0x7000) return;
    nvram_transfer(file, write, memory.subspan(0x6000, 0x1000), 0);
}

// --- Video --------------------------------------------------------------------------------------

constexpr PpuInterface pc10_ppu{.num = 1,
                                .vrom_region = {REGION_TYPE_GFX2},
                                .color_base = {256},
                                .nmi_handler = {pc10_game_nmi}};

// The PPU is started first; if that fails, the text layer is not started and the failure is passed
// on.
bool video_start_pc10() { return ppu_start(pc10_ppu) && video_start_generic(); }

// Each PROM gives a gun four bits, active low.
constexpr u8 prom_gun(u8 value) {
    // Inverted, so that a 0 in the PROM lights its weight; the upper four bits are masked away.
    // 0x0a becomes 0x05 and gives 14 + 67 = 81, 0x0f gives 0, and 0x00 the full 255.
    const u8 on = ~value & 0x0f;
    return u8(14 * bit(on, 0) + 31 * bit(on, 1) + 67 * bit(on, 2) + 143 * bit(on, 3));
}

void palette_init_pc10(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The region holds 256 bytes each for red, green and blue. If it is shorter the text colours
    // are left alone, but the game's are still set up below.
    if (prom.size() >= 0x300) {
        for (u32 i = 0; i < 256; ++i) {
            palette_set_color(i, prom_gun(prom[i]), prom_gun(prom[256 + i]),
                              prom_gun(prom[512 + i]));
        }
    }
    // The game's colours follow the BIOS's 256; the number has to agree with color_base in
    // pc10_ppu.
    ppu_init_palette(256);
}

// Two bytes a character: the code's low eight bits, then its high three and the colour.
void draw_bios_screen() {
    const bool all = vh_attribute_changed();
    // Runs from the last character down to 0. The comparison is made before the decrement, so the
    // unsigned counter never enters the body after wrapping, and a size of 0 draws nothing.
    for (u32 n = videoram_size / 2; n-- > 0;) {
        // A change to either byte counts, since the second holds the colour and part of the code.
        const bool dirty = videoram_dirty[2 * n] || videoram_dirty[2 * n + 1];
        if (!dirty && !all) continue;
        videoram_dirty[2 * n] = videoram_dirty[2 * n + 1] = 0;
        const u8 attributes = videoram[2 * n + 1];
        // The bytes 0x34 and 0x2b give 0x2b & 7 = 3 for the high part, so character 0x334, in
        // colour 0x2b >> 3 = 5. Characters run in rows of 32.
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[2 * n] + (attributes & 7u) * 256,
                attributes >> 3, false, false, int(n % 32) * 8, int(n / 32) * 8,
                &Machine->visible_area, DRAW_OPAQUE);
    }
}

// Draws two 240-line pictures one above the other, each replaced by a plain fill while its mask is
// set. The lower half is drawn first.
void video_update_pc10(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& area = Machine->visible_area;
    const int middle = (area.max_y - area.min_y) / 2;
    Rectangle top = area;
    top.max_y = middle;
    Rectangle bottom = area;
    bottom.min_y = middle;

    if (!board.game_display_mask) {
        ppu_render(0, bitmap, false, false, 0, 240);
        if (setup.gun) {
            // The gun's vertical aim is measured within the game's own picture, so it is moved
            // down by the 240 lines of the upper screen.
            bitmap_draw_crosshair(bitmap, input_port_read(5), input_port_read(6) + 240, &area);
        }
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &bottom);
    }
    if (!board.bios_display) {
        // Video RAM can be written only while this screen is blanked, so the dirty marks gather
        // until it is lit again and are worked off here in one frame.
        draw_bios_screen();
        copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &top, DRAW_OPAQUE);
    } else {
        bitmap_fill(bitmap, Machine->pens[0], &top);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bios_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,        HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,        HANDLER_RAM},
    {0x8800, 0x8fff, pc10_bios_ram_r,    pc10_bios_ram_w},
    {0x9000, 0x97ff, generic_videoram_r, {pc10_videoram_w, &videoram, &videoram_size}},
    {0xc000, 0xdfff, HANDLER_ROM,        HANDLER_ROM},
};

// Ports 0 to 3 mean different things in each direction: reading gives the buttons, the switches
// and the NMI acknowledgement, while writing sets latches. From port 4 on they are write-only.
constexpr MapRow<u8> bios_io[] = {
    {0x00, 0x00, pc10_port0_r,            pc10_bios_display_w},
    {0x01, 0x01, in_port_1_r,             pc10_controller_mask_w},
    {0x02, 0x02, in_port_2_r,             pc10_game_display_mask_w},
    {0x03, 0x03, pc10_nmi_detect_clear_r, HANDLER_NOP},
    {0x04, 0x04, {},                      pc10_game_reset_w},
    {0x05, 0x05, {},                      pc10_game_halt_w},
    {0x06, 0x07, {},                      HANDLER_NOP},
    {0x08, 0x08, {},                      pc10_nmi_enable_w},
    {0x09, 0x09, {},                      pc10_watchdog_disable_w},
    {0x0a, 0x0a, {},                      pc10_ppu_reset_w},
    {0x0b, 0x0e, {},                      pc10_cart_select_w},
    {0x0f, 0x0f, {},                      pc10_upper_ram_enable_w},
};
// clang-format on

constexpr auto game_map = join_maps(
    cartridge_banks, console_map<0, work_ram, pc10_pad1_r, pc10_pad_strobe_w, pc10_pad2_r>);

// --- The machine --------------------------------------------------------------------------------

// A third of the region for each plane.
constexpr GraphicsLayout bios_characters = planar_layout(8, 3);

// 32 colours of eight pens use the first 256 entries, which leaves those from 256 on for the PPU.
constexpr GraphicsDecodeEntry pc10_graphics[] = {
    {REGION_TYPE_GFX1, 0, &bios_characters, 0, 32},
};

// The region is the game's program, because the N2A03's sample channel fetches its data from
// program memory.
constexpr NESInterface pc10_apu{.num = 1, .region = {REGION_TYPE_CPU2}, .volume = {50}};
constexpr DACInterface pc10_dac{.num = 1, .mixing_level = {50}};

void construct_pc10(MachineDescription& md) {
    // The Z80 has to be added first, to match bios_cpu and game_cpu. Only it gets a vertical blank
    // routine, as the game CPU's NMI comes from the PPU through pc10_game_nmi.
    mdesc_add_cpu(md, "bios", CPU_Z80, 4'000'000)
        ->memory(bios_map)
        .ports(bios_io)
        .vblank_irq(pc10_bios_interrupt);
    mdesc_add_cpu(md, "game", CPU_N2A03, 1'789'772)->memory(game_map);
    md.machine_start_fn = machine_start_pc10;
    md.machine_reset_fn = machine_init_pc10;

    mdesc_set_timing(md, 60, 1463);
    // Two screens of 240 lines, stacked; video_update_pc10 splits the area in the middle.
    mdesc_set_screen(md, 256, 480, {0, 255, 0, 479});
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(4, 6);
    md.gfx_decode_list = pc10_graphics;
    // 320 colours: 256 for the BIOS's text and 64 for the PPU.
    mdesc_set_palette(md, 320, 288, palette_init_pc10);
    mdesc_set_video(md, video_start_pc10, video_update_pc10);

    mdesc_add_sound(md, "nes", pc10_apu);
    mdesc_add_sound(md, "dac", pc10_dac);
}

// The same machine with the save handler added, for a cartridge whose RAM is kept by a battery.
void construct_pc10_nvram(MachineDescription& md) {
    construct_pc10(md);
    md.nvram_fn = nvram_handler_pc10;
}

// --- Inputs: all bits active high ---------------------------------------------------------------

// "A/B": the play time that a coin buys in slot A and in slot B. Each group of sixteen settings
// gives B a further thousand; within it, ten of "300/" and then six of "150/".
struct TimeUnits {
    // Indexed by switch value. The longest text, such as "300/3900", has eight characters, so ten
    // leave room for the closing zero.
    char names[64][10] = {};
    DipSetting settings[64] = {};

    constexpr TimeUnits() {
        // The amounts for switch positions 10 to 15 in the order of their values: position 15
        // gives 500, out of sequence.
        constexpr u32 half_steps[6] = {0, 200, 400, 600, 800, 500};
        // The order of listing for those positions. It moves 15 between 12 and 13, so the menu
        // climbs evenly: 0, 200, 400, 500, 600, 800.
        constexpr int half_order[6] = {10, 11, 12, 15, 13, 14};
        int listed = 0;
        for (int k = 0; k < 4; ++k) {
            for (int n = 0; n < 16; ++n) {
                const int j = n < 10 ? n : half_order[n - 10];
                const int value = 16 * k + j;
                // For k = 2 and n = 13, j is 15, the switch value 32 + 15 = 47 and b 2000 + 500,
                // which gives the name "150/2500". For n below 10, j equals n and each step adds
                // 100.
                const u32 b = 1000u * u32(k) + (j < 10 ? 100u * u32(j) : half_steps[j - 10]);
                write(names[value], j < 10 ? "300/" : "150/", b);
                // Stored in listing order while names is filled by value, so the two arrays do not
                // run in parallel. Value 0, "300/0", is the default.
                settings[listed++] = {u16(value), names[value], value == 0};
            }
        }
    }

    // Writes no closing zero: the arrays start out cleared, so the byte after the last digit is
    // already 0.
    static constexpr void write(char* out, const char* prefix, u32 number) {
        while (*prefix) *out++ = *prefix++;
        // Digits come out lowest first and are copied back in reverse. The largest number here is
        // 3900, so four of the six places are used.
        char digits[6] = {};
        int count = 0;
        // The test comes after the first digit, so that 0 is written as "0" and not as an empty
        // text.
        do {
            digits[count++] = char('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0) *out++ = digits[--count];
    }
};

// Being constexpr, the table is worked out at compile time, so the input ports below can use it in
// a constant expression.
constexpr TimeUnits time_units;

// These bits, with the buttons in 0x03 and the start buttons in 0x0c, fix the order in which the
// game receives the pad, because shift_out sends bit 0 first. Moving one would make the game see a
// different button.
constexpr StickBits pad_stick{.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80};

// clang-format off
constexpr auto pc10_ports = join(
    port(with_key(active_high(0x01, IPT_SERVICE2, "Channel Select"), KEY_9),
         with_key(active_high(0x02, IPT_SERVICE3, "Enter"), KEY_0),
         with_key(active_high(0x04, IPT_SERVICE4, "Reset"), KEY_MINUS),
         active_high(0x18, IPT_UNUSED), active_high(0x20, IPT_COIN2),
         active_high(0x40, IPT_SERVICE1), active_high(0x80, IPT_COIN1)),
    port(dip(0x3f, "Units of time (coin A/coin B)", time_units.settings),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         service_mode(0x80, Active::high)),
    port(dip(0x40, "Coin Mode", {{0x00, "Mode 1", is_default}, {0x40, "Mode 2"}}),
         dip(0xbf, "Timer speed",
             {{0x05, "60 units per second"}, {0x06, "30 units per second"},
              {0x07, "20 units per second"}, {0x08, "15 units per second"},
              {0x0a, "10 units per second"}, {0x0e, "6 units per second"},
              {0x10, "5 units per second"}, {0x13, "4 units per second"},
              {0x18, "3 units per second"}, {0x22, "2 units per second"},
              {0x3f, "1 unit per second", is_default}, {0x00, "1 unit every 4 seconds"},
              {0x80, "Free Play"}})),
    port(buttons(1, {0x02, 0x01}, Active::high), active_high(0x04, IPT_START1),
         active_high(0x08, IPT_START2), joystick_8way(1, pad_stick, Active::high)),
    port(buttons(2, {0x02, 0x01}, Active::high), active_high(0x0c, IPT_UNUSED),
         joystick_8way(2, pad_stick, Active::high)),
    port(analog(0xff, IPT_AD_STICK_X, {.rest = 0x80, .max = 0xff, .sensitivity = 70,
                                       .key_delta = 30})),
    port(analog(0xff, IPT_AD_STICK_Y, {.rest = 0x80, .max = 0xff, .sensitivity = 50,
                                       .key_delta = 30})));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The names and sizes of the chips are not known. The BIOS and its characters are the board's;
// each game brings the Z80's 8 KB for its slot, its program and its patterns.
constexpr auto bios_program = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                   rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x4000));
// Three planes of 8 KB for the characters, and three PROMs of 256 bytes, as palette_init_pc10
// expects.
constexpr auto bios_graphics = join(unnamed_image(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE),
                                    unnamed_image(REGION_TYPE_PROMS, 0x300));
// For the board without a cartridge: the BIOS program and its graphics, with nothing loaded at
// 0xc000.
constexpr auto bios_roms = join(bios_program, bios_graphics);

// A program of up to 32 KB is loaded at its CPU address, 0x8000. A longer one goes behind the 64
// KB address space and is reached through banks: 0x20000 bytes make a region of 0x30000, with bank
// 0 at 0x10000.
constexpr auto game_program(u32 length) {
    const bool banked = length > 0x8000;
    return join(rom_region(REGION_TYPE_CPU2, banked ? 0x10000 + length : 0x10000),
                rom_load(unknown_file_name(REGION_TYPE_CPU2), banked ? 0x10000 : 0x8000, length));
}

// The game's own 8 KB for the Z80, its program, and its patterns unless they are RAM.
constexpr auto ram_pattern_roms(u32 program_length) {
    // The 8 KB for 0xc000 have to follow bios_program directly, because rom_load names no region
    // and adds to the one opened last.
    return join(bios_program, rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0xc000, 0x2000),
                bios_graphics, game_program(program_length));
}

constexpr auto game_roms(u32 program_length, u32 pattern_length) {
    // For cartridges with pattern ROM. Those built from ram_pattern_roms alone have no such
    // region.
    return join(ram_pattern_roms(program_length), unnamed_image(REGION_TYPE_GFX2, pattern_length));
}

constexpr auto plain_roms = game_roms(0x8000, 0x2000);
// These sizes go with the masks in the bank handlers: 0x8000 bytes of patterns are the four 8 KB
// banks that pc10_chr8k_bank_w can choose. Changing one without the other would select banks that
// do not exist or leave some out of reach.
constexpr auto chr8k_roms = game_roms(0x8000, 0x8000);
constexpr auto chr_6000_roms = game_roms(0x8000, 0x4000);
// Eight program banks of 16 KB, as the mask in pc10_prg16k_bank_w allows, and no pattern ROM.
constexpr auto prg16k_roms = ram_pattern_roms(0x20000);
constexpr auto serial_roms = game_roms(0x20000, 0x20000);
constexpr auto serial_256k_roms = game_roms(0x40000, 0x20000);
constexpr auto latch_roms = game_roms(0x20000, 0x20000);
constexpr auto irq_roms = game_roms(0x40000, 0x40000);
// Eight banks of 32 KB, selected by the three low bits in pc10_prg32k_bank_w.
constexpr auto prg32k_roms = ram_pattern_roms(0x40000);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord playch10{
    "playch10",     "",         "1986",    "Playchoice-10",    "Nintendo of America",
    construct_pc10, pc10_ports, bios_roms, GAMEFLAG_NOT_A_GAME};

// Every game is a cartridge in the BIOS's slot.
constexpr GameRecord cartridge(const char* name, const char* year, const char* description,
                               const char* maker, void (*init)(), RomList roms, u32 flags = 0,
                               const char* compiled_from = __builtin_FILE()) {
    // The machine and the input ports are not named here and so come from playch10. As a default
    // argument, __builtin_FILE() gives the file of the caller, and it is handed on so that
    // clone_of does not put in another.
    return clone_of(
        playch10, name, description,
        {.year = year, .manufacturer = maker, .rom_list = roms, .flags = flags, .init_fn = init},
        compiled_from);
}

// Works on a copy of the record and changes only the function that builds the machine, so it can
// be wrapped around any cartridge call.
constexpr GameRecord with_battery(GameRecord game) {
    game.construct_fn = construct_pc10_nvram;
    return game;
}

constexpr const char* nintendo = "Nintendo";
constexpr const char* noa = "Nintendo of America";
constexpr const char* konami_noa = "Konami (Nintendo of America license)";
constexpr const char* tecmo_noa = "Tecmo (Nintendo of America license)";
constexpr const char* capcom_usa_noa = "Capcom USA (Nintendo of America license)";
constexpr const char* rare_noa = "Rare (Nintendo of America license)";
constexpr u32 not_working = GAMEFLAG_NOT_WORKING;

// In each entry the init function and the ROM list belong together: the function installs the bank
// controller, and the list supplies a program and patterns of the size it expects. The parent,
// playch10, is listed first.
constexpr GameRecord games[] = {
    playch10,
    cartridge("pc_tenis", "1983", "PlayChoice-10: Tennis", nintendo, init_pc10_plain, plain_roms),
    cartridge("pc_mario", "1983", "PlayChoice-10: Mario Bros.", nintendo, init_pc10_plain,
              plain_roms),
    cartridge("pc_bball", "1984", "PlayChoice-10: Baseball", noa, init_pc10_plain, plain_roms),
    cartridge("pc_bfght", "1984", "PlayChoice-10: Balloon Fight", nintendo, init_pc10_plain,
              plain_roms),
    cartridge("pc_ebike", "1984", "PlayChoice-10: Excite Bike", nintendo, init_pc10_plain,
              plain_roms),
    cartridge("pc_golf", "1984", "PlayChoice-10: Golf", nintendo, init_pc10_plain, plain_roms),
    cartridge("pc_kngfu", "1984", "PlayChoice-10: Kung Fu", "Irem (Nintendo license)",
              init_pc10_plain, plain_roms),
    cartridge("pc_1942", "1985", "PlayChoice-10: 1942", "Capcom", init_pc10_horizontal, plain_roms),
    cartridge("pc_smb", "1985", "PlayChoice-10: Super Mario Bros.", nintendo, init_pc10_plain,
              plain_roms),
    cartridge("pc_vball", "1986", "PlayChoice-10: Volley ball", nintendo, init_pc10_plain,
              plain_roms),
    cartridge("pc_duckh", "1984", "PlayChoice-10: Duck Hunt", nintendo, init_pc10_gun, plain_roms),
    cartridge("pc_hgaly", "1984", "PlayChoice-10: Hogan's Alley", nintendo, init_pc10_gun,
              plain_roms),
    cartridge("pc_wgnmn", "1984", "PlayChoice-10: Wild Gunman", nintendo, init_pc10_gun,
              plain_roms),
    cartridge("pc_grdus", "1986", "PlayChoice-10: Gradius", "Konami", init_pc10_chr8k, chr8k_roms),
    cartridge("pc_tkfld", "1987", "PlayChoice-10: Track & Field", konami_noa, init_pc10_chr8k,
              chr8k_roms, not_working),
    cartridge("pc_pwrst", "1986", "PlayChoice-10: Pro Wrestling", nintendo, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_trjan", "1986", "PlayChoice-10: Trojan", capcom_usa_noa, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_cvnia", "1987", "PlayChoice-10: Castlevania", konami_noa, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_dbldr", "1987", "PlayChoice-10: Double Dribble", konami_noa, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_rnatk", "1987", "PlayChoice-10: Rush N' Attack", konami_noa, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_rygar", "1987", "PlayChoice-10: Rygar", tecmo_noa, init_pc10_prg16k, prg16k_roms),
    cartridge("pc_cntra", "1988", "PlayChoice-10: Contra", konami_noa, init_pc10_prg16k,
              prg16k_roms),
    cartridge("pc_goons", "1986", "PlayChoice-10: The Goonies", "Konami", init_pc10_chr_6000,
              chr_6000_roms),
    cartridge("pc_mtoid", "1986", "PlayChoice-10: Metroid", nintendo, init_pc10_serial,
              serial_roms),
    cartridge("pc_radrc", "1987", "PlayChoice-10: Rad Racer", "Square", init_pc10_serial,
              serial_roms),
    with_battery(cartridge("pc_miket", "1987", "PlayChoice-10: Mike Tyson's Punchout", nintendo,
                           init_pc10_latch, latch_roms, not_working)),
    cartridge("pc_rcpam", "1987", "PlayChoice-10: RC Pro Am", "Rare", init_pc10_serial,
              serial_roms),
    cartridge("pc_ngaid", "1989", "PlayChoice-10: Ninja Gaiden", tecmo_noa, init_pc10_serial,
              serial_roms),
    cartridge("pc_tmnt", "1989", "PlayChoice-10: Teenage Mutant Ninja Turtles", konami_noa,
              init_pc10_serial, serial_roms),
    cartridge("pc_ftqst", "1989", "PlayChoice-10: Uncle Fester's Quest - The Addams Family",
              "Sunsoft (Nintendo of America license)", init_pc10_serial, serial_roms),
    cartridge("pc_bstar", "1989", "PlayChoice-10: Baseball Stars",
              "SNK (Nintendo of America license)", init_pc10_serial, serial_roms),
    cartridge("pc_tbowl", "1989", "PlayChoice-10: Tecmo Bowl", tecmo_noa, init_pc10_serial,
              serial_roms),
    cartridge("pc_drmro", "1990", "PlayChoice-10: Dr. Mario", nintendo, init_pc10_serial,
              serial_roms),
    cartridge("pc_ynoid", "1990", "PlayChoice-10: Yo! Noid", capcom_usa_noa, init_pc10_serial,
              serial_roms),
    cartridge("pc_rrngr", "19??", "PlayChoice-10: Rescue Rangers", capcom_usa_noa, init_pc10_serial,
              serial_roms),
    cartridge("pc_ddrgn", "19??", "PlayChoice-10: Double Dragon", "Technos?", init_pc10_serial,
              serial_roms),
    cartridge("pc_gntlt", "1985", "PlayChoice-10: Gauntlet",
              "Atari/Tengen (Nintendo of America license)", init_pc10_irq, irq_roms, not_working),
    cartridge("pc_smb2", "1988", "PlayChoice-10: Super Mario Bros. 2", nintendo, init_pc10_irq,
              irq_roms),
    cartridge("pc_smb3", "1988", "PlayChoice-10: Super Mario Bros. 3", nintendo, init_pc10_irq,
              irq_roms),
    cartridge("pc_mman3", "1990", "PlayChoice-10: Mega Man 3", capcom_usa_noa, init_pc10_irq,
              irq_roms),
    cartridge("pc_radr2", "1990", "PlayChoice-10: Rad Racer II",
              "Square (Nintendo of America license)", init_pc10_irq, irq_roms, not_working),
    cartridge("pc_suprc", "1990", "PlayChoice-10: Super C", konami_noa, init_pc10_irq, irq_roms),
    cartridge("pc_tmnt2", "1990", "PlayChoice-10: Teenage mutant Ninja Turtles 2", konami_noa,
              init_pc10_irq, irq_roms),
    cartridge("pc_wcup", "1990", "PlayChoice-10: Nintendo World Cup", "Technos (Nintendo license)",
              init_pc10_irq, irq_roms),
    cartridge("pc_ngai2", "1990", "PlayChoice-10: Ninja Gaiden 2", tecmo_noa, init_pc10_irq,
              irq_roms),
    cartridge("pc_ngai3", "1991", "PlayChoice-10: Ninja Gaiden 3", tecmo_noa, init_pc10_irq,
              irq_roms),
    cartridge("pc_pwbld", "1991", "PlayChoice-10: Power Blade",
              "Taito (Nintendo of America license)", init_pc10_irq, irq_roms),
    cartridge("pc_rkats", "1991", "PlayChoice-10: Rockin' Kats",
              "Atlus (Nintendo of America license)", init_pc10_irq, irq_roms),
    cartridge("pc_pinbt", "1988", "PlayChoice-10: PinBot", rare_noa, init_pc10_irq, irq_roms,
              not_working),
    cartridge("pc_cshwk", "1989", "PlayChoice-10: Captain Sky Hawk", rare_noa, init_pc10_prg32k,
              prg32k_roms),
    cartridge("pc_sjetm", "1990", "PlayChoice-10: Solar Jetman", "Rare", init_pc10_prg32k,
              prg32k_roms),
    cartridge("pc_moglf", "1991", "PlayChoice-10: Mario Open Golf", nintendo, init_pc10_serial_256k,
              serial_256k_roms),
};

}  // namespace

// extern gives the constant external linkage, which a const object at namespace scope would
// otherwise lack.
extern const GameTable playch10_games{games};

}  // namespace vesk
