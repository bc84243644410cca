// Nintendo's VS. System: a console game board with an N2A03 (a 6502 with the sound on the chip)
// and a 2C03-family picture processor, alone or as the dual board, two such boards side by side on
// two monitors that share 8 KB of RAM and cross their interrupt lines. Each cartridge has its own
// bank switching, and each picture processor variant its own order of colours, which a table
// puts back in the 2C03's order.
#include "drivers/nintendo/cartridge.h"
#include "drivers/nintendo/console_board.h"

namespace vesk {
namespace {

// One clock serves the main CPU of either machine and the second CPU of the dual one, so the two
// boards run at the same speed.
constexpr int n2a03_clock = 1'789'772;

// --- Colours: each variant's order, as the 2C03's colours --------------------------------------

using Remap = u8[64];

// clang-format off
constexpr Remap vsnes_remap_a = {
    0x35, 0xff, 0x16, 0x22, 0x1c, 0xff, 0xff, 0x15, 0xff, 0x00, 0x27, 0x05, 0x04, 0x27, 0x08, 0x30,
    0x21, 0xff, 0xff, 0x29, 0x3c, 0xff, 0x36, 0x12, 0xff, 0x2b, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01,
    0xff, 0x31, 0xff, 0x2a, 0x2c, 0x0c, 0xff, 0xff, 0xff, 0x07, 0x34, 0x06, 0x13, 0xff, 0x26, 0x0f,
    0xff, 0x19, 0x10, 0x0a, 0xff, 0xff, 0xff, 0x17, 0xff, 0x11, 0x09, 0xff, 0xff, 0x25, 0x18, 0xff};
// Games on quite different cartridges share this table, golf, slalom, Castlevania and a dual board
// game among them, so a change made for one shows in the others.
constexpr Remap vsnes_remap_b = {
    0xff, 0x27, 0x18, 0xff, 0x3a, 0x25, 0xff, 0x31, 0x16, 0x13, 0x38, 0x34, 0x20, 0x23, 0xff, 0x0b,
    0xff, 0x21, 0x06, 0xff, 0x1b, 0x29, 0xff, 0x22, 0xff, 0x24, 0xff, 0xff, 0xff, 0x08, 0xff, 0x03,
    0xff, 0x36, 0x26, 0x33, 0x11, 0xff, 0x10, 0x02, 0x14, 0xff, 0x00, 0x09, 0x12, 0x0f, 0xff, 0x30,
    0xff, 0xff, 0x2a, 0x17, 0x0c, 0x01, 0x15, 0x19, 0xff, 0x2c, 0x07, 0x37, 0xff, 0x05, 0xff, 0xff};
constexpr Remap vsnes_remap_c = {
    0xff, 0xff, 0xff, 0x10, 0x1a, 0x30, 0x31, 0x09, 0x01, 0x0f, 0x36, 0x08, 0x15, 0xff, 0xff, 0xf0,
    0x22, 0x1c, 0xff, 0x12, 0x19, 0x18, 0x17, 0xff, 0x00, 0xff, 0xff, 0x02, 0x16, 0x06, 0xff, 0x35,
    0x23, 0xff, 0x8b, 0xf7, 0xff, 0x27, 0x26, 0x20, 0x29, 0xff, 0x21, 0x24, 0x11, 0xff, 0xef, 0xff,
    0x2c, 0xff, 0xff, 0xff, 0x07, 0xf9, 0x28, 0xff, 0x0a, 0xff, 0x32, 0x37, 0x13, 0xff, 0xff, 0x0c};
constexpr Remap vsnes_remap_d = {
    0x18, 0xff, 0x1c, 0x89, 0xff, 0xff, 0x01, 0x17, 0x10, 0x0f, 0x2a, 0xff, 0x36, 0x37, 0x1a, 0xff,
    0x25, 0xff, 0x12, 0xff, 0x0f, 0xff, 0xff, 0x26, 0xff, 0xff, 0x22, 0xff, 0xff, 0x0f, 0x3a, 0x21,
    0x05, 0x0a, 0x07, 0xc2, 0x13, 0xff, 0x00, 0x15, 0x0c, 0xff, 0x11, 0xff, 0xff, 0x38, 0xff, 0xff,
    0xff, 0xff, 0x08, 0x45, 0xff, 0xff, 0x30, 0x3c, 0x0f, 0x27, 0xff, 0x60, 0x29, 0xff, 0x30, 0x09};
// clang-format on

// --- The board ----------------------------------------------------------------------------------

// What the game's init chose: it holds for the whole run.
struct Setup {
    // Null leaves the colours as the game writes them.
    const Remap* remap = nullptr;
    // Switches on the light test in the strobe handler and the crosshair in the video update.
    bool gun = false;
    // Called at every machine reset. Null suits a cartridge whose program is not banked.
    void (*map_program)() = nullptr;  // the cartridge's banks at power-on
};
// Written by choose() from the game's init function and read at reset, at the strobe and while
// drawing. It is kept apart from board because play never changes it, so it is not passed to
// start_state.
Setup setup;

struct {
    // CPU n owns entries 2n and 2n + 1, the first read through 0x4016 and the second through
    // 0x4017.
    u8 latch[4] = {};  // the pads' shift registers, two for each CPU
    u8 gun_reads = 0;  // since the strobe last fell
    u8 last_strobe = 0;
    // Kept between two writes: one at an even address stores it, and a later one at an odd address
    // uses it.
    u8 chr_command = 0;  // Super SkyKid's pattern bank register
} board;

MappedRam<u8> work_ram_0;
MappedRam<u8> work_ram_1;

void machine_start_vsnes() {
    // The dual machine keeps this start function as well, which is why all four latches are listed
    // and not just the first CPU's two.
    start_state("vsnes", board, board.latch, board.gun_reads, board.last_strobe, board.chr_command);
    cart_start({.region = REGION_TYPE_CPU1, .cpu = 0});
}

// Sits on the picture processor's memory accesses and changes the colour numbers among them.
// Addresses below 0x3f00 hold patterns and name tables, which must pass through untouched.
u8 vsnes_palette_remap(int, u32 address, u8 data) {
    if (address < 0x3f00 || !setup.remap) return data;
    // The mask keeps the index within the table's 64 entries. An entry of 0xff means that no
    // colour is known for that number, so the byte goes through as it came: with vsnes_remap_a,
    // 0x00 becomes 0x35, while 0x01 finds 0xff and stays 0x01.
    const u8 mapped = (*setup.remap)[data & 0x3f];
    return mapped == 0xff ? data : mapped;
}

// Resets one picture processor and hooks the colour table to it. A game without a table gets no
// callback at all.
void reset_chip(int chip) {
    ppu_reset(chip, 1);
    if (setup.remap) ppu_set_vidaccess_callback(chip, vsnes_palette_remap);
}

void machine_init_vsnes() {
    // Empties all four latches, the second board's included, so a read before the first strobe
    // returns no buttons.
    std::ranges::fill(board.latch, 0);
    reset_chip(0);
    // Bank writes made during play have moved the program about, so the power-on layout has to be
    // laid out again at each reset.
    if (setup.map_program) setup.map_program();
}

void machine_init_vsdual() {
    // Resets the first board and the shared pad latches; what remains is the second picture
    // processor, which uses the same colour table.
    machine_init_vsnes();
    reset_chip(1);
}

// The chip's number serves as the CPU's number too, so picture processor 1 interrupts CPU 1. A
// pulse suits the 6502's NMI, which responds to the edge and not to the level.
void vsnes_nmi(int chip) { cpu_set_irq_line(chip, NMI_LINE, LINE_PULSE); }

// --- Pads and the cabinet: each CPU has two pads, the coins and eight switches -----------------

template <int Cpu>
void load_pads() {
    // Input ports come in groups of four for each CPU: two pads, the cabinet and the switches. CPU
    // 0 has ports 0-3 and CPU 1 ports 4-7. Both pads are captured together, so later presses don't
    // show until the next strobe.
    board.latch[2 * Cpu] = u8(input_port_read(4 * Cpu));
    board.latch[2 * Cpu + 1] = u8(input_port_read(4 * Cpu + 1));
}

// Gives out the lowest bit and moves the rest down, changing the latch it is passed. A latch of
// 0x05 reads 1, 0, 1 and then zeros, which also follow once all eight bits are out.
u8 shift_out(u8& latch) {
    const u8 value = latch & 1;
    latch >>= 1;
    return value;
}

// The first two switches come back in bits 3-4 of 0x4016, the others in bits 2-7 of 0x4017.
template <int Cpu>
u8 vsnes_in0_r(u32) {
    // The cabinet byte is merged unmasked, which works because its port definition leaves bits 0,
    // 3 and 4 free for the pad and the switches.
    const u8 cabinet = u8(input_port_read(4 * Cpu + 2));
    const u8 switches = u8(input_port_read(4 * Cpu + 3));
    // With a pad bit of 1, the coin at 0x20 and both first switches on, the result is 0x01 | 0x20
    // | 0x18, or 0x39. Every read moves the pad on by one bit, whatever the game wanted from it.
    return u8(shift_out(board.latch[2 * Cpu]) | cabinet | (switches & 3) << 3);
}

template <int Cpu>
u8 vsnes_in1_r(u32) {
    // Switch bits 2-7 stay in their places, bit 0 is the second pad, and bit 1 reads as zero.
    // Switches of 0xc3 give 0xc0 plus the pad bit, since the low two are returned at 0x4016.
    return u8(shift_out(board.latch[2 * Cpu + 1]) | (input_port_read(4 * Cpu + 3) & 0xfc));
}

template <int Cpu>
void vsnes_pad_strobe_w(u32, u8 data) {
    // The latches reload on a write with bit 0 high. The low write that ends the strobe leaves
    // them alone, so the reads that follow shift out what was captured.
    if (bit(data, 0)) load_pads<Cpu>();
}

// The strobe's bit 2 also picks the 8 KB half of a 16 KB pattern ROM.
void vsnes_vrom_bank_w(u32 offset, u8 data) {
    // The eight 1 KB pattern pages move as one, by 512 tiles of 16 bytes: data of 0x04 selects the
    // second 8 KB, 0x00 the first.
    ppu_set_videorom_bank(0, 0, 8, (data >> 2) & 1, 512);
    // The same write is also the pad strobe, so it must go on to the handler that this one
    // replaces.
    vsnes_pad_strobe_w<0>(offset, data);
}

// Each board's strobe also drives the other board's interrupt, active low.
template <int Cpu>
void vsdual_strobe_w(u32, u8 data) {
    // The pattern half belongs to the writer's own picture processor, whereas the interrupt on the
    // next line goes to the other CPU.
    ppu_set_videorom_bank(Cpu, 0, 8, (data >> 2) & 1, 512);
    // This is a level: the other CPU's line stays asserted until a write here has bit 1 high. Data
    // of 0x05 picks the second pattern half, asserts the line and loads the pads, all in one
    // write.
    cpu_set_irq_line(1 - Cpu, 0, bit(data, 1) ? LINE_CLEAR : LINE_ASSERT);
    if (bit(data, 0)) load_pads<Cpu>();
}

// --- The light gun: it sees light where the aimed pixel is one of the bright colours ------------

void vsnes_gun_strobe_w(u32, u8 data) {
    // Does the work of vsnes_vrom_bank_w itself, because the pad loading has to take in the gun.
    ppu_set_videorom_bank(0, 0, 8, (data >> 2) & 1, 512);
    if (bit(data, 0)) {
        board.latch[0] = u8(input_port_read(0));
        // Light is tested when the strobe is written, with the aim taken from ports 4 and 5, and
        // comes out as bit 6, the seventh read. The trigger at bit 7 follows as the eighth.
        if (setup.gun && console_gun_sees_light(input_port_read(4), input_port_read(5)))
            board.latch[0] |= 0x40;
        board.latch[1] = u8(input_port_read(1));
    }
    // Counting restarts on the fall from high to low, found by comparing with the previous write.
    // last_strobe must therefore be updated after this test; set earlier, it would equal data and
    // no fall would be seen.
    if (bit(board.last_strobe, 0) && !bit(data, 0)) board.gun_reads = 0;
    board.last_strobe = data;
}

// The fifth read after the strobe falls says that a gun is plugged in.
u8 vsnes_gun_in0_r(u32 offset) {
    // The ordinary read is made even when its value is about to be replaced, so that the latch
    // still moves on and the light and trigger bits arrive at the seventh and eighth reads.
    u8 value = vsnes_in0_r<0>(offset);
    // The count is taken before it is raised, so 4 is the fifth read. The whole byte becomes 1 for
    // that read, without coin or switch bits.
    if (board.gun_reads == 4) value = 1;
    board.gun_reads = u8(board.gun_reads + 1);
    return value;
}

// --- The cartridges' bank controllers -----------------------------------------------------------

constexpr SerialMapperTraits vs_serial{.pattern_banks_by_mode = true,
                                       .clear_shift_when_loaded = true};
// The reset and the write handler must be given the same traits, since both lay out the program
// banks from them.
constexpr IrqMapperTraits vs_irq{.program_bank_mask = 7, .fixed_in_both = true};

// These two wrappers tie the shared mapper code to this board's traits and give it the signature
// that a write handler needs.
void vsnes_serial_mapper_w(u32 offset, u8 data) { serial_mapper_write(vs_serial, offset, data); }
void vsnes_irq_mapper_w(u32 offset, u8 data) { irq_mapper_write(vs_irq, offset, data); }

void vsnes_prg8k_mapper_w(u32 offset, u8 data) {
    // Address bits 12-14 choose the register, so any address within a 4 KB block will do: a write
    // to 0xa123 is case 2 and fills the 8 KB window at 0xa000. No case moves the window at 0xe000,
    // which keeps what goonies_program put there.
    switch ((offset >> 12) & 7) {
    case 0: cart_map_8k(0, data & 7); break;
    case 2: cart_map_8k(1, data & 7); break;
    case 4: cart_map_8k(2, data & 7); break;
    // Half the pattern space at a time, four 1 KB pages, in banks of 256 tiles or 4 KB.
    case 6: ppu_set_videorom_bank(0, 0, 4, data, 256); break;
    case 7: ppu_set_videorom_bank(0, 4, 4, data, 256); break;
    default: break;
    }
}

// Moves the 16 KB at 0x8000 and leaves the upper 16 KB as castlevania_program set it. The mask
// covers the eight banks of a 128 KB program.
void vsnes_prg16k_bank_w(u32, u8 data) { cart_map_16k(0, data & 7); }

void vsnes_chr_mapper_w(u32 offset, u8 data) {
    // The mask keeps address bits 12-14 and bit 0, so in the first 4 KB block even addresses take
    // the command and odd ones its data. Writes to other blocks are ignored.
    switch (offset & 0x7001) {
    case 0x0000: board.chr_command = data; break;
    // Uses whichever command was stored last, so several data writes may follow one command.
    case 0x0001: cart_pattern_banks(board.chr_command, data); break;
    default: break;
    }
}

// Platoon's 16 KB bank is the whole byte, and wraps round the cartridge's program.
void vsnes_chr2k_mapper_w(u32 offset, u8 data) {
    const u32 area = offset & 0x7000;
    // The first four 4 KB blocks are four pattern registers of 2 KB each. Shifting by 11 turns the
    // block into its first 1 KB page: 0x0000 gives 0, 0x1000 gives 2, 0x2000 gives 4 and 0x3000
    // gives 6. Blocks 0x4000 to 0x6000 do nothing.
    if (area <= 0x3000) {
        ppu_set_videorom_bank(0, int(area >> 11), 2, data, 128);
    } else if (area == 0x7000) {
        // Changes the lower 16 KB; the upper half stays on the bank from platoon_program.
        cart_map_16k(0, data);
    }
}

// --- Init functions -----------------------------------------------------------------------------

void choose(const Remap* remap, bool gun = false, void (*map_program)() = nullptr) {
    // Assigns the whole struct, so whatever an earlier game chose is gone even where the new one
    // leaves the defaults.
    setup = {.remap = remap, .gun = gun, .map_program = map_program};
}

// Replaces the map's plain pad strobe for the first CPU. Reads of 0x4016 keep their handler unless
// an init function changes that too.
void strobe_with(WriteHandler<u8> strobe) { install_mem_write_handler(0, 0x4016, 0x4016, strobe); }

// Program ROM answers reads across this range, so writes there are free to act as the bank
// registers. The read side is left as it was.
void cartridge_with(WriteHandler<u8> mapper) {
    install_mem_write_handler(0, 0x8000, 0xffff, mapper);
}

void work_ram_at_6000() {
    install_mem_read_handler(0, 0x6000, 0x7fff, HANDLER_RAM);
    install_mem_write_handler(0, 0x6000, 0x7fff, HANDLER_RAM);
}

void init_vsnes_vrom() {
    choose(nullptr);
    strobe_with(vsnes_vrom_bank_w);
}

// Taking the table as a template argument makes every instance a plain function without
// parameters, the form that a game record's init function needs.
template <const Remap* Table>
void init_vrom_remapped() {
    choose(Table);
    strobe_with(vsnes_vrom_bank_w);
}

constexpr auto init_vsnes_pinball = init_vrom_remapped<&vsnes_remap_a>;
constexpr auto init_vsnes_excitebike = init_vrom_remapped<&vsnes_remap_c>;
constexpr auto init_vsnes_excitebike_j = init_vrom_remapped<&vsnes_remap_d>;
constexpr auto init_vsnes_golf = init_vrom_remapped<&vsnes_remap_b>;
constexpr auto init_vsnes_battlecity = init_vrom_remapped<&vsnes_remap_c>;
constexpr auto init_vsnes_tetris = init_vrom_remapped<&vsnes_remap_c>;

void init_vsnes_vrom_ram() {
    // Sets the strobe handler and table d. The RAM below is added on top and doesn't depend on it.
    init_vrom_remapped<&vsnes_remap_d>();
    work_ram_at_6000();
}

template <const Remap* Table>
void init_gun() {
    choose(Table, true);
    // The gun needs its own read handler because the fifth read is special and has to be counted.
    // The strobe handler installed next resets that count, so the two must be installed together.
    install_mem_read_handler(0, 0x4016, 0x4016, vsnes_gun_in0_r);
    strobe_with(vsnes_gun_strobe_w);
}

// A null table is allowed here: the game gets the gun without any change to its colours.
constexpr auto init_vsnes_duckhunt = init_gun<nullptr>;
constexpr auto init_vsnes_hogalley = init_gun<&vsnes_remap_a>;

// Bank 1 is the upper half of the 64 KB program, 8 KB banks 4 to 7. That leaves bank 7, with the
// 6502's vectors at its end, in the window that vsnes_prg8k_mapper_w cannot move.
void goonies_program() { cart_map_32k(1); }

template <const Remap* Table>
void init_prg8k() {
    choose(Table, false, goonies_program);
    cartridge_with(vsnes_prg8k_mapper_w);
}

constexpr auto init_vsnes_goonies = init_prg8k<&vsnes_remap_c>;
constexpr auto init_vsnes_gradius = init_prg8k<&vsnes_remap_a>;

void drmario_program() {
    cart_map_16k(0, 0);
    // The first argument counts 8 KB windows, so 2 means 0xc000, and bank 3 is the last 16 KB of
    // the 64 KB program.
    cart_map_16k(2, 3);
    // The serial mapper holds state of its own, which has to go back to its start along with the
    // banks.
    serial_mapper_reset(3);
}

void init_vsnes_drmario() {
    choose(&vsnes_remap_c, false, drmario_program);
    cartridge_with(vsnes_serial_mapper_w);
}

// With 32 KB of program and 8 KB of patterns everything fits at once, so there is no bank handler
// and the map's plain pad strobe stays.
void init_vsnes_slalom() { choose(&vsnes_remap_b); }

// The last 32 KB of 128 KB, which is 16 KB banks 6 and 7. Bank 7 then remains at 0xc000 for the
// whole run, as the bank register moves the lower half alone.
void castlevania_program() { cart_map_32k(3); }

template <const Remap* Table>
void init_prg16k() {
    choose(Table, false, castlevania_program);
    cartridge_with(vsnes_prg16k_bank_w);
}

constexpr auto init_vsnes_castlevania = init_prg16k<&vsnes_remap_b>;
constexpr auto init_vsnes_topgun = init_prg16k<&vsnes_remap_c>;

// Wrapped in a function without parameters so that Setup can keep a pointer to it for the next
// reset.
void irq_program() { irq_mapper_reset(vs_irq); }

template <const Remap* Table, bool Ram>
void init_irq() {
    choose(Table, false, irq_program);
    cartridge_with(vsnes_irq_mapper_w);
    // Ram is a template argument, fixed for each game: two of the three instances below add the
    // RAM and one does without.
    if (Ram) work_ram_at_6000();
}

constexpr auto init_vsnes_rbibb = init_irq<&vsnes_remap_c, true>;
constexpr auto init_vsnes_xevious = init_irq<nullptr, false>;
constexpr auto init_vsnes_tkoboxng = init_irq<&vsnes_remap_c, true>;

// The 32 KB program needs no banks, so no map_program is given; the writes to ROM addresses go to
// the pattern banks alone.
void init_vsnes_skykid() {
    choose(nullptr);
    cartridge_with(vsnes_chr_mapper_w);
}

void platoon_program() {
    cart_map_16k(0, 0);
    // Bank 7 is the last 16 KB of the 128 KB program and stays at 0xc000, since the bank register
    // changes the lower half.
    cart_map_16k(2, 7);
}

void init_vsnes_platoon() {
    choose(&vsnes_remap_a, false, platoon_program);
    cartridge_with(vsnes_chr2k_mapper_w);
}

template <const Remap* Table>
void init_dual() {
    // No handlers are installed, because the dual maps already name the strobes with the crossed
    // interrupts. Installing a single-board strobe here would cut that link for the first CPU.
    choose(Table);
}

constexpr auto init_vsdual = init_dual<nullptr>;
constexpr auto init_vsdual_wrecking = init_dual<&vsnes_remap_b>;
constexpr auto init_vsdual_balloon = init_dual<&vsnes_remap_c>;
constexpr auto init_vsdual_baseball = init_dual<&vsnes_remap_a>;
constexpr auto init_vsdual_iceclimber = init_dual<&vsnes_remap_d>;

// --- Video --------------------------------------------------------------------------------------

constexpr PpuInterface single_ppu{
    .num = 1, .vrom_region = {REGION_TYPE_GFX1}, .nmi_handler = {vsnes_nmi}};
// The second chip's colours start at 64, just past the first chip's, which must agree with
// palette_init_vsdual.
constexpr PpuInterface dual_ppu{.num = 2,
                                .vrom_region = {REGION_TYPE_GFX1, REGION_TYPE_GFX2},
                                .color_base = {0, 64},
                                .nmi_handler = {vsnes_nmi, vsnes_nmi}};

bool video_start_vsnes() { return ppu_start(single_ppu); }
bool video_start_vsdual() { return ppu_start(dual_ppu); }

void palette_init_vsnes(std::span<u8>, std::span<u16>, std::span<const u8>) { ppu_init_palette(0); }

void palette_init_vsdual(std::span<u8>, std::span<u16>, std::span<const u8>) {
    ppu_init_palette(0);
    // A second copy of the same 64 colours, at the base that dual_ppu gives chip 1, which makes up
    // the machine's 128.
    ppu_init_palette(64);
}

void video_update_vsnes(Bitmap* bitmap, const Rectangle*) {
    ppu_render(0, bitmap, false, false, 0, 0);
    // Drawn after the picture so that it lies on top, from the same two ports that the light test
    // reads.
    if (setup.gun) {
        bitmap_draw_crosshair(bitmap, input_port_read(4), input_port_read(5),
                              &Machine->visible_area);
    }
}

void video_update_vsdual(Bitmap* bitmap, const Rectangle*) {
    ppu_render(0, bitmap, false, false, 0, 0);
    // The first board fills columns 0-255 and the second is shifted right by 256, the left and
    // right halves of the 512 pixel bitmap.
    ppu_render(1, bitmap, false, false, 256, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off

constexpr auto& main_map =
    console_map<0, work_ram_0, vsnes_in0_r<0>, vsnes_pad_strobe_w<0>, vsnes_in1_r<0>>;
constexpr auto& second_map =
    console_map<1, work_ram_1, vsnes_in0_r<1>, vsnes_pad_strobe_w<1>, vsnes_in1_r<1>>;

// Cartridge banks are joined to the single machine's map here; the dual maps below are built from
// the plain board maps.
constexpr auto vsnes_map = join_maps(cartridge_banks, main_map);

// The two boards share their 8 KB at 0x6000.
constexpr auto vsdual_map = amend_map(main_map, {
    {0x4016, 0x4016, vsnes_in0_r<0>, vsdual_strobe_w<0>},
    {0x6000, 0x7fff, HANDLER_BANK5,  HANDLER_BANK5},
});

// The template argument 1 makes this CPU's strobe drive CPU 0 and picture processor 1. Both maps
// name the same bank at 0x6000, which is how the RAM comes to be shared.
constexpr auto vsdual_second_map = amend_map(second_map, {
    {0x4016, 0x4016, vsnes_in0_r<1>, vsdual_strobe_w<1>},
    {0x6000, 0x7fff, HANDLER_BANK5,  HANDLER_BANK5},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr NESInterface vsnes_apu{.num = 1, .region = {REGION_TYPE_CPU1}, .volume = {50}};
constexpr DACInterface vsnes_dac{.num = 1, .mixing_level = {50}};
// Each of the two chips plays at half the single board's 50, so that together they are as loud as
// one; the DACs below are treated alike.
constexpr NESInterface vsdual_apu{
    .num = 2, .region = {REGION_TYPE_CPU1, REGION_TYPE_CPU2}, .volume = {25, 25}};
constexpr DACInterface vsdual_dac{.num = 2, .mixing_level = {25, 25}};

void construct_vsnes(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_N2A03, n2a03_clock)->memory(vsnes_map);
    md.machine_start_fn = machine_start_vsnes;
    md.machine_reset_fn = machine_init_vsnes;

    mdesc_set_timing(md, 60, 1463);
    mdesc_set_screen(md, 256, 240, {0, 255, 0, 239});
    mdesc_set_palette(md, 64, 32, palette_init_vsnes);
    mdesc_set_video(md, video_start_vsnes, video_update_vsnes);

    mdesc_add_sound(md, "nes", vsnes_apu);
    mdesc_add_sound(md, "dac", vsnes_dac);
}

// Builds the single machine first and then changes what differs, so anything altered in
// construct_vsnes reaches this machine too unless it is overridden here. The start function and
// the frame timing are kept as they are.
void construct_vsdual(MachineDescription& md) {
    construct_vsnes(md);
    // Finds the CPU by the name that construct_vsnes gave it, so the two strings must match.
    mdesc_find_cpu(md, "main")->memory(vsdual_map);
    mdesc_add_cpu(md, "second", CPU_N2A03, n2a03_clock)->memory(vsdual_second_map);
    md.machine_reset_fn = machine_init_vsdual;

    // Two 4:3 monitors side by side make 8:3.
    md.video_flags = VIDEO_DUAL_MONITOR | video_aspect(8, 3);
    mdesc_set_screen(md, 512, 240, {0, 511, 0, 239});
    mdesc_set_palette(md, 128, 128, palette_init_vsdual);
    mdesc_set_video(md, video_start_vsdual, video_update_vsdual);

    // Replaces by name: adding the sound again would leave the single board's entry in place
    // beside the new one.
    mdesc_replace_sound(md, "nes", vsdual_apu);
    mdesc_replace_sound(md, "dac", vsdual_dac);
}

// --- Inputs: all bits active high ---------------------------------------------------------------

constexpr StickBits pad_stick{.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80};

// The bit positions fix the order in which the game reads the pad, since shift_out starts at bit
// 0: 0x01 is the first read, start at 0x04 the third, and the directions the last four.
constexpr auto pad(int player, u32 start) {
    return port(buttons(player, {0x02, 0x01}, Active::high), active_high(0x04, start),
                active_high(0x08, IPT_UNKNOWN), joystick_8way(player, pad_stick, Active::high));
}

template <u32 Service, u32 Coin1, u32 Coin2>
constexpr auto cabinet_port = port(active_high(0x04, Service), active_high(0x20, Coin1),
                                   active_high(0x40, Coin2), active_high(0x82, IPT_UNKNOWN));

template <u16 Mask>
constexpr auto named(const char* name) {
    return unknown_settings<Mask>(name, 0);
}

// A bank of eight switches: those that a game names, and "Unknown" for the rest.
template <u16 Named, typename... Switches>
constexpr auto switches(const Switches&... named_switches) {
    // Named has to be the union of the masks passed in. With 0xc6 the rest is 0x39, and those four
    // switches become unknown ones. The separate branch for 0xff keeps an unknown_switches with an
    // empty mask from being instantiated.
    if constexpr (Named == 0xff) {
        return port(named_switches...);
    } else {
        return port(named_switches..., unknown_switches<u16(0xff & ~Named)>(Active::high));
    }
}

template <typename Switches>
constexpr auto single_ports(const Switches& bank) {
    // The joining order sets the port numbers that the read handlers use: pads 0 and 1, cabinet 2,
    // switches 3.
    return join(pad(1, IPT_START1), pad(2, IPT_START2),
                cabinet_port<IPT_SERVICE1, IPT_COIN1, IPT_COIN2>, bank);
}

// The trigger takes the pad's bit 7, and each pad keeps its start button; the sight is aimed
// through ports 4 and 5.
template <typename Switches>
constexpr auto gun_ports(const Switches& bank) {
    // Bit 0x40 is left without an input of its own because the strobe handler puts the gun's light
    // there. The aim ports must come after the usual four, since the light test and the crosshair
    // look for them at 4 and 5.
    return join(port(active_high(0x04, IPT_START1), active_high(0x80, IPT_BUTTON1),
                     active_high(0x7b, IPT_UNKNOWN)),
                port(active_high(0x04, IPT_START2), active_high(0xfb, IPT_UNKNOWN)),
                cabinet_port<IPT_SERVICE1, IPT_COIN1, IPT_COIN2>, bank,
                port(analog(0xff, IPT_AD_STICK_X,
                            {.rest = 0x80, .max = 0xff, .sensitivity = 70, .key_delta = 30})),
                port(analog(0xff, IPT_AD_STICK_Y,
                            {.rest = 0x80, .max = 0xff, .sensitivity = 50, .key_delta = 30})));
}

template <typename Bank0, typename Bank1>
constexpr auto dual_ports(const Bank0& first, const Bank1& second) {
    // The same four ports twice over, as the handlers work out their port from 4 * Cpu. The first
    // bank is read by the first CPU as port 3, the second by the other CPU as port 7.
    return join(pad(1, IPT_START1), pad(2, IPT_START2),
                cabinet_port<IPT_SERVICE1, IPT_COIN1, IPT_COIN2>, first, pad(3, IPT_START3),
                pad(4, IPT_START4), cabinet_port<IPT_SERVICE2, IPT_COIN3, IPT_COIN4>, second);
}

// No bits named and no arguments, so all eight switches come out as unknown.
constexpr auto unknown_bank = switches<0>();
constexpr auto coinage = named<0x07>("Coinage");

// clang-format off
constexpr auto suprmrio_ports = single_ports(port(
    dip(0x07, "Coinage", {{0x02, "3 Coins/1 Credit"}, {0x04, "2 Coins/1 Credit"},
                          {0x00, "1 Coin/1 Credit", is_default}, {0x06, "1 Coin/2 Credits"},
                          {0x01, "1 Coin/3 Credits"}, {0x05, "1 Coin/4 Credits"},
                          {0x03, "1 Coin/5 Credits"}, {0x07, "Free Play"}}),
    dip(0x08, "Lives", {{0x00, "3", is_default}, {0x08, "2"}}),
    dip(0x30, "Bonus Life", {{0x00, "100", is_default}, {0x20, "150"}, {0x10, "200"},
                             {0x30, "250"}}),
    dip(0x40, "Timer", {{0x00, "Slow", is_default}, {0x40, "Fast"}}),
    dip(0x80, "Continue Lives", {{0x00, "4", is_default}, {0x80, "3"}})));

constexpr auto unknown_ports = single_ports(unknown_bank);
constexpr auto btlecity_ports = single_ports(switches<0xc6>(
    named<0x02>("Lives"), named<0x04>("Demo Sounds"), named<0xc0>("Color Palette")));
constexpr auto cstlevna_ports = single_ports(switches<0x0f>(coinage, named<0x08>("Lives")));
constexpr auto cluclu_ports = single_ports(switches<0x27>(coinage, named<0x20>("Lives")));
constexpr auto drmario_ports = single_ports(switches<0xff>(
    named<0x03>("Drop Rate Increases After"), named<0x0c>("Virus Level"),
    named<0x30>("Drop Speed Up"), named<0x40>("Coinage"), named<0x80>("Demo Sounds")));
constexpr auto duckhunt_ports =
    gun_ports(switches<0x27>(coinage, named<0x20>("Misses per game")));
constexpr auto excitebk_ports = single_ports(switches<0x7f>(
    coinage, named<0x18>("Bonus"), named<0x20>("1st Half Qualifying Time"),
    named<0x40>("2nd Half Qualifying Time")));
constexpr auto hogalley_ports = gun_ports(switches<0xff>(
    coinage, named<0x18>("Difficulty"), named<0x20>("Misses per game"),
    named<0xc0>("Bonus Life")));
constexpr auto iceclimb_ports = single_ports(switches<0x1f>(coinage, named<0x18>("Lives")));
constexpr auto golf_ports = single_ports(switches<0xff>(
    coinage, named<0x08>("Hole Size"), named<0x10>("Points per Stroke"),
    named<0x60>("Starting Points"), named<0x80>("Difficulty Vs. Computer")));
constexpr auto machridr_ports = single_ports(switches<0x1f>(coinage, named<0x18>("Timer")));
constexpr auto rbibb_ports = single_ports(switches<0xff>(
    named<0x03>("Coinage"), named<0x0c>("Max. 1p/in, 2p/in, Min"), named<0x10>("Demo Sounds"),
    named<0xe0>("Color Palette")));
constexpr auto vsskykid_ports = single_ports(switches<0x20>(named<0x20>("Colors")));
constexpr auto platoon_ports =
    single_ports(switches<0xe4>(named<0x04>("Demo Sounds"), named<0xe0>("Coinage")));
constexpr auto vstetris_ports = single_ports(switches<0xe0>(named<0xe0>("Color Palette")));

constexpr auto vstennis_ports = dual_ports(
    switches<0x7f>(named<0x03>("Difficulty Vs. Computer"), named<0x0c>("Difficulty Vs. Player"),
                   named<0x10>("Raquet Size"), named<0x20>("Extra Score"),
                   named<0x40>("Court Color")),
    switches<0xff>(named<0x01>("Service Mode"), named<0x06>("Coinage"),
                   named<0x08>("Doubles 4 Player"), named<0x10>("Doubles Vs CPU"),
                   named<0x60>("Rackets Per Game"), named<0x80>("Demo Sounds")));
constexpr auto wrecking_ports =
    dual_ports(switches<0x03>(named<0x03>("Lives")), switches<0x07>(coinage));
// The two boards have separate switches, so a game's settings may be split between them: here
// coinage is on the first board and lives on the second.
constexpr auto balonfgt_ports = dual_ports(
    switches<0x87>(coinage, named<0x80>("Service Mode")), switches<0x03>(named<0x03>("Lives")));
constexpr auto vsmahjng_ports = dual_ports(
    unknown_bank, switches<0x07>(named<0x01>("Service Mode"), named<0x06>("Coinage")));
constexpr auto vsbball_ports = dual_ports(
    switches<0x07>(named<0x01>("Service Mode"), named<0x06>("Coinage")), unknown_bank);
constexpr auto vsbballj_ports = dual_ports(
    unknown_bank, switches<0x81>(named<0x01>("Service Mode"), named<0x80>("Demo Sounds")));
constexpr auto vsdual_unknown_ports = dual_ports(unknown_bank, unknown_bank);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The chips' names and sizes are not known: one file for the program and one for the patterns,
// of the size that the cartridge's banking reaches.
constexpr auto program(u32 length) {
    // A program of up to 32 KB loads where the CPU sees it, at 0x8000. A longer one goes above the
    // 64 KB address space, at 0x10000, from where the bank functions bring parts into view:
    // 0x20000 bytes make a region of 0x30000.
    return join(
        rom_region(REGION_TYPE_CPU1, length > 0x8000 ? 0x10000 + length : 0x10000),
        rom_load(unknown_file_name(REGION_TYPE_CPU1), length > 0x8000 ? 0x10000 : 0x8000, length));
}

constexpr auto cartridge(u32 program_length, u32 pattern_length) {
    return join(program(program_length), unnamed_image(REGION_TYPE_GFX1, pattern_length));
}

// 16 KB of patterns are the two halves that strobe bit 2 chooses between.
constexpr auto vrom_roms = cartridge(0x8000, 0x4000);
constexpr auto plain_roms = cartridge(0x8000, 0x2000);
// 64 KB of program are the eight 8 KB banks that the mapper's mask of 7 can reach.
constexpr auto prg8k_roms = cartridge(0x10000, 0x10000);
constexpr auto drmario_roms = cartridge(0x10000, 0x8000);
constexpr auto castlevania_roms = program(0x20000);  // patterns in RAM
constexpr auto irq_roms = cartridge(0x10000, 0x10000);
constexpr auto skykid_roms = cartridge(0x8000, 0x8000);
// 128 KB of program are eight 16 KB banks, and 128 KB of patterns are 64 banks of 2 KB.
constexpr auto platoon_roms = cartridge(0x20000, 0x20000);

// The second board has a program and patterns of its own, loaded straight at 0x8000 like the first
// board's.
constexpr auto vsdual_roms = join(vrom_roms, rom_region(REGION_TYPE_CPU2, 0x10000),
                                  rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x8000, 0x8000),
                                  unnamed_image(REGION_TYPE_GFX2, 0x4000));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* nintendo = "Nintendo";
constexpr const char* namco = "Namco";
constexpr const char* konami = "Konami";
constexpr u32 not_working = GAMEFLAG_NOT_WORKING;

// Games with clones are defined ahead of the list, because clone_of takes the parent record
// itself.
constexpr GameRecord excitebk{
    "excitebk",     "",        "1984", "Excitebike",         nintendo, construct_vsnes,
    excitebk_ports, vrom_roms, 0,      init_vsnes_excitebike};
constexpr GameRecord smgolf{"smgolf",   "",
                            "1984",     "Stroke and Match Golf (Men's Version)",
                            nintendo,   construct_vsnes,
                            golf_ports, vrom_roms,
                            0,          init_vsnes_golf};
constexpr GameRecord vspinbal{
    "vspinbal",    "",        "1984", "Pinball",         nintendo, construct_vsnes,
    unknown_ports, vrom_roms, 0,      init_vsnes_pinball};
constexpr GameRecord vsbball{"vsbball",
                             "",
                             "1984",
                             "Vs. BaseBall",
                             "Nintendo of America",
                             construct_vsdual,
                             vsbball_ports,
                             vsdual_roms,
                             0,
                             init_vsdual_baseball};

// A clone gives just the fields in which it departs from its parent, so a change to the parent's
// ports, ROMs or machine reaches its clones too. Several games borrow another's init function
// where the colour table and strobe are the same, as Mach Rider does with golf's; editing such a
// function affects them all.
constexpr GameRecord games[] = {
    {"btlecity", "", "1985", "Battle City", namco, construct_vsnes, btlecity_ports, vrom_roms, 0,
     init_vsnes_battlecity},
    {"starlstr", "", "1985", "Star Luster", namco, construct_vsnes, unknown_ports, vrom_roms, 0,
     init_vsnes_vrom},
    {"cstlevna", "", "1987", "Vs. Castlevania", konami, construct_vsnes, cstlevna_ports,
     castlevania_roms, 0, init_vsnes_castlevania},
    {"cluclu", "", "1984", "Clu Clu Land", nintendo, construct_vsnes, cluclu_ports, vrom_roms, 0,
     init_vsnes_vrom_ram},
    {"drmario", "", "1990", "Dr. Mario", nintendo, construct_vsnes, drmario_ports, drmario_roms, 0,
     init_vsnes_drmario},
    {"duckhunt", "", "1985", "Duck Hunt", nintendo, construct_vsnes, duckhunt_ports, vrom_roms, 0,
     init_vsnes_duckhunt},
    excitebk,
    clone_of(excitebk, "excitbkj", "Excitebike (Japan)", {.init_fn = init_vsnes_excitebike_j}),
    {"goonies", "", "1986", "Vs. The Goonies", konami, construct_vsnes, unknown_ports, prg8k_roms,
     0, init_vsnes_goonies},
    {"hogalley", "", "1985", "Hogan's Alley", nintendo, construct_vsnes, hogalley_ports, vrom_roms,
     0, init_vsnes_hogalley},
    {"iceclimb", "", "1984", "Ice Climber", nintendo, construct_vsnes, iceclimb_ports, vrom_roms, 0,
     init_vsnes_vrom_ram},
    {"ladygolf", "", "1984", "Stroke and Match Golf (Ladies Version)", nintendo, construct_vsnes,
     golf_ports, vrom_roms, 0, init_vsnes_golf},
    {"machridr", "", "1985", "Mach Rider", nintendo, construct_vsnes, machridr_ports, vrom_roms, 0,
     init_vsnes_golf},
    {"rbibb", "", "1986", "Atari RBI Baseball", namco, construct_vsnes, rbibb_ports, irq_roms, 0,
     init_vsnes_rbibb},
    {"suprmrio", "", "1986", "Vs. Super Mario Bros", nintendo, construct_vsnes, suprmrio_ports,
     vrom_roms, 0, init_vsnes_vrom_ram},
    {"vsskykid", "", "1985", "Super SkyKid", namco, construct_vsnes, vsskykid_ports, skykid_roms, 0,
     init_vsnes_skykid},
    {"tkoboxng", "", "1987", "Vs. TKO Boxing", "Namco LTD.", construct_vsnes, unknown_ports,
     irq_roms, GAMEFLAG_WRONG_COLORS, init_vsnes_tkoboxng},
    smgolf,
    clone_of(smgolf, "smgolfj", "Stroke and Match Golf (Japan)", {.init_fn = init_vsnes_vrom}),
    vspinbal,
    clone_of(vspinbal, "vspinblj", "Pinball (Japan)", {.init_fn = init_vsnes_vrom}),
    {"vsslalom", "", "1986", "Vs. Slalom", "Rare LTD.", construct_vsnes, unknown_ports, plain_roms,
     0, init_vsnes_slalom},
    {"vssoccer", "", "1985", "Soccer", nintendo, construct_vsnes, unknown_ports, vrom_roms, 0,
     init_vsnes_excitebike},
    {"vsgradus", "", "1986", "Vs. Gradius", konami, construct_vsnes, unknown_ports, prg8k_roms, 0,
     init_vsnes_gradius},
    {"platoon", "", "1987", "Platoon", "Ocean Software Limited", construct_vsnes, platoon_ports,
     platoon_roms, GAMEFLAG_WRONG_COLORS, init_vsnes_platoon},
    {"vstetris", "", "1987", "Vs. Tetris", "Academysoft-Elory", construct_vsnes, vstetris_ports,
     vrom_roms, GAMEFLAG_IMPERFECT_COLORS, init_vsnes_tetris},
    {"vstennis", "", "1984", "Vs. Tennis", nintendo, construct_vsdual, vstennis_ports, vsdual_roms,
     0, init_vsdual},
    {"wrecking", "", "1984", "Vs. Wrecking Crew", nintendo, construct_vsdual, wrecking_ports,
     vsdual_roms, 0, init_vsdual_wrecking},
    {"balonfgt", "", "1984", "Vs. Baloon Fight", nintendo, construct_vsdual, balonfgt_ports,
     vsdual_roms, 0, init_vsdual_balloon},
    {"vsmahjng", "", "1984", "Vs. Mahjang", nintendo, construct_vsdual, vsmahjng_ports, vsdual_roms,
     0, init_vsdual},
    vsbball,
    clone_of(vsbball, "vsbballj", "Vs. BaseBall (Japan set 1)",
             {.input_port_list = vsbballj_ports}),
    clone_of(vsbball, "vsbbalja", "Vs. BaseBall (Japan set 2)",
             {.input_port_list = vsbballj_ports}),
    {"iceclmrj", "", "1984", "Ice Climber Dual (Japan)", nintendo, construct_vsdual,
     vsdual_unknown_ports, vsdual_roms, 0, init_vsdual_iceclimber},
    {"topgun", "", "19??", "Vs. Topgun", konami, construct_vsnes, unknown_ports, castlevania_roms,
     not_working, init_vsnes_topgun},
    {"jajamaru", "", "19??", "Vs. Jajamaru Kun", "Jaleco", construct_vsnes, unknown_ports,
     vrom_roms, not_working, init_vsnes_vrom},
    {"vsxevus", "", "19??", "Vs. Xevious", "Namco?", construct_vsnes, unknown_ports, irq_roms,
     not_working, init_vsnes_xevious},
};

}  // namespace

// Needs extern for outside linkage, as the array it wraps is private to this file.
extern const GameTable vsnes_games{games};

}  // namespace vesk
