// The Scramble board's PPIs, its machine, and the inits of the games built on it: the adapters of
// boards that read their controls otherwise, handlers laid over the maps, graphics ROMs whose
// address lines are crossed, and Cavelon's bank, which flips at every access above 8000.
#include "drivers/konami/scramble_board.h"

#include <vector>

namespace vesk {
namespace {

struct {
    u8 cavelon_bank = 0;  // one bit
    u8 moonwar_port_select = 0;
} board;

void machine_start_scramble() {
    start_state("scramble", board, board.cavelon_bank, board.moonwar_port_select);
    scramble_sound_start();
}

// PPI 0 reads the three ports; PPI 1 sends the sound command and its trigger.
constexpr Ppi8255Interface scramble_ppi_interface{
    .count = 2,
    .port_a_read = {in_port_0_r},
    .port_b_read = {in_port_1_r},
    .port_c_read = {in_port_2_r},
    .port_a_write = {nullptr, sound_latch_w},
    .port_b_write = {nullptr, scramble_sh_irqtrigger_w},
};

u8 port(int number) { return u8(input_port_read(number)); }

void install_background_enable(u32 address) {
    install_mem_write_handler(0, address, address, galaxian_background_enable_w);
}

// --- Input adapters -----------------------------------------------------------------------------

u8 stratgyx_input_port_2_r(u32) { return u8((port(2) & 0xf9) | (port(4) & 3) << 1); }
u8 stratgyx_input_port_3_r(u32) { return u8((port(3) & 0xfc) | (port(4) >> 2 & 3)); }

u8 ckongs_input_port_1_r(u32) { return u8((port(1) & 0xfc) | (port(2) >> 1 & 3)); }
u8 ckongs_input_port_2_r(u32) { return u8((port(2) & 0xf9) | (port(1) & 3) << 1); }

// The dials' sign goes to bit 4 and their lowest four bits below it.
void moonwar_port_select_w(u32, u8 data) { board.moonwar_port_select = data & 0x10; }
u8 moonwar_input_port_0_r(u32) {
    const u8 dial = port(board.moonwar_port_select ? 3 : 4);
    return u8((dial >> 7) << 4 | (dial & 0x0f) | (port(0) & 0xe0));
}

// The dial's position, bits 2-7, in the order its encoder gives them.
constexpr u8 darkplnt_dial_table[64] = {
    0x03, 0x02, 0x00, 0x01, 0x21, 0x20, 0x22, 0x23, 0x33, 0x32, 0x30, 0x31, 0x11, 0x10, 0x12, 0x13,
    0x17, 0x16, 0x14, 0x15, 0x35, 0x34, 0x36, 0x37, 0x3f, 0x3e, 0x3c, 0x3d, 0x1d, 0x1c, 0x1e, 0x1f,
    0x1b, 0x1a, 0x18, 0x19, 0x39, 0x38, 0x3a, 0x3b, 0x2b, 0x2a, 0x28, 0x29, 0x09, 0x08, 0x0a, 0x0b,
    0x0f, 0x0e, 0x0c, 0x0d, 0x2d, 0x2c, 0x2e, 0x2f, 0x27, 0x26, 0x24, 0x25, 0x05, 0x04, 0x06, 0x07,
};

u8 darkplnt_input_port_1_r(u32) {
    const u8 p = port(1);
    return u8((p & 3) | darkplnt_dial_table[p >> 2] << 2);
}

void theend_coin_counter_w(u32, u8 data) { coin_counter_update(0, bit(data, 7)); }

// --- Cavelon ------------------------------------------------------------------------------------

void cavelon_flip_bank() {
    board.cavelon_bank ^= 1;
    bank_select(1, REGION_TYPE_CPU1, board.cavelon_bank & 1 ? 0x10000 : 0);
}

u8 cavelon_banksw_r(u32 offset) {
    cavelon_flip_bank();
    if (offset >= 0x100 && offset <= 0x103) return ppi8255_read(0, offset - 0x100);
    if (offset >= 0x200 && offset <= 0x203) return ppi8255_read(1, offset - 0x200);
    return 0xff;
}

void cavelon_banksw_w(u32 offset, u8 data) {
    cavelon_flip_bank();
    if (offset >= 0x100 && offset <= 0x103) ppi8255_write(0, offset - 0x100, data);
    if (offset >= 0x200 && offset <= 0x203) ppi8255_write(1, offset - 0x200, data);
}

// --- ROMs whose lines are crossed ---------------------------------------------------------------

// The sound program's bits 0 and 1 are exchanged in its first 2 KB.
void swap_low_bits(std::span<u8> bytes) {
    for (u8& byte : bytes) byte = u8((byte & 0xfc) | (byte & 1) << 1 | (byte >> 1 & 1));
}

void swap_low_bits(int region, u32 start, u32 length) {
    const std::span<u8> bytes = region_bytes(region);
    if (start < bytes.size())
        swap_low_bits(bytes.subspan(start, std::min<size_t>(length, bytes.size() - start)));
}

// Byte i of the graphics is the loaded byte at `source(i)`.
template <typename Source>
void cross_graphics_lines(Source source) {
    const std::span<u8> gfx = region_bytes(REGION_TYPE_GFX1);
    const std::vector<u8> loaded(gfx.begin(), gfx.end());
    for (u32 i = 0; i < gfx.size(); ++i) {
        const u32 from = source(i);
        if (from < loaded.size()) gfx[i] = loaded[from];
    }
}

constexpr u32 line(u32 i, int n) { return bit(i, n); }

}  // namespace

// --- The machine --------------------------------------------------------------------------------

void construct_scramble_board(MachineDescription& md, const AddressMap& map, u32 cpu) {
    mdesc_add_cpu(md, "main", cpu, SCRAMBLE_MAIN_CLOCK)->memory(map).vblank_irq(gen_nmi_pulse);
    scramble_sound_board(md);
    md.machine_start_fn = machine_start_scramble;
    md.machine_reset_fn = machine_init_scramble;

    mdesc_set_timing(md, 60.60606f, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = galaxian_gfxdecodeinfo;
    mdesc_set_palette(md, 99, 32, palette_init_galaxian_blue_bg);
    mdesc_set_video(md, video_start_galaxian_stars, video_update_galaxian);
}

// --- Game inits ---------------------------------------------------------------------------------

void init_scramble_ppi() { ppi8255_config(scramble_ppi_interface); }

void init_scobra() {
    init_scramble_ppi();
    install_background_enable(0xa803);
}

void init_atlantis() {
    init_scramble_ppi();
    install_background_enable(0x6803);
}

void init_scramble() { init_atlantis(); }

void init_theend() {
    init_scramble_ppi();
    ppi8255_set_port_c_write(0, theend_coin_counter_w);
}

void init_stratgyx() {
    init_scramble_ppi();
    install_mem_write_handler(0, 0xb000, 0xb000, galaxian_background_color_bit1_w);
    install_mem_write_handler(0, 0xb002, 0xb002, galaxian_background_color_bit2_w);
    install_mem_write_handler(0, 0xb00a, 0xb00a, galaxian_background_color_bit0_w);
    ppi8255_set_port_c_read(0, stratgyx_input_port_2_r);
    ppi8255_set_port_c_read(1, stratgyx_input_port_3_r);
}

void init_tazmani2() {
    init_scramble_ppi();
    install_background_enable(0xb002);
}

void init_amidar() {
    init_scramble_ppi();
    ppi8255_set_port_b_read(1, in_port_3_r);
}

void init_ckongs() {
    init_scramble_ppi();
    ppi8255_set_port_b_read(0, ckongs_input_port_1_r);
    ppi8255_set_port_c_read(0, ckongs_input_port_2_r);
}

void init_mariner() {
    init_scramble_ppi();
    install_mem_read_handler(0, 0x5800, 0x67ff, HANDLER_ROM);
    install_mem_write_handler(0, 0x5800, 0x67ff, HANDLER_NOP);
}

// Frogger's sound board takes its trigger on bit 0.
void init_froggers() {
    init_scramble_ppi();
    ppi8255_set_port_b_write(1, frogger_sh_irqtrigger_w);
    swap_low_bits(REGION_TYPE_CPU2, 0, 0x800);
}

void init_frogger() {
    init_froggers();
    swap_low_bits(REGION_TYPE_GFX1, 0x800, 0x800);
}

void init_mars() {
    init_scramble_ppi();
    ppi8255_set_port_b_read(1, in_port_3_r);
}

// A patch of one byte to the program.
void init_hotshock() {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    if (program.size() > 0x2ef9) program[0x2ef9] = 0xc9;
}

void init_cavelon() {
    init_scramble_ppi();
    install_mem_read_handler(0, 0x0000, 0x3fff, HANDLER_BANK1);
    install_mem_read_handler(0, 0x8000, 0xffff, cavelon_banksw_r);
    install_mem_write_handler(0, 0x8000, 0xffff, cavelon_banksw_w);
    install_mem_write_handler(0, 0x2000, 0x2000, HANDLER_NOP);
    install_mem_write_handler(0, 0x3800, 0x3801, HANDLER_NOP);
    bank_select(1, REGION_TYPE_CPU1, 0);
}

void init_moonwar() {
    init_scramble_ppi();
    ppi8255_set_port_a_read(0, moonwar_input_port_0_r);
    ppi8255_set_port_c_write(0, moonwar_port_select_w);
}

void init_darkplnt() {
    init_scramble_ppi();
    ppi8255_set_port_b_read(0, darkplnt_input_port_1_r);
    install_mem_write_handler(0, 0xb00a, 0xb00a, galaxian_shell_color_w);
}

void init_anteater() {
    init_scobra();
    cross_graphics_lines([](u32 i) {
        const u32 b6 = line(i, 4) ^ line(i, 9) ^ (line(i, 2) & line(i, 10));
        const u32 b9 = line(i, 2) ^ line(i, 10);
        const u32 b10 = line(i, 0) ^ line(i, 6) ^ 1;
        return (i & ~0x640u) | b6 << 6 | b9 << 9 | b10 << 10;
    });
}

void init_rescue() {
    init_scobra();
    cross_graphics_lines([](u32 i) {
        const u32 b7 = line(i, 3) ^ line(i, 10);
        const u32 b8 = line(i, 1) ^ line(i, 7);
        const u32 b10 = line(i, 0) ^ line(i, 8);
        return (i & ~0x580u) | b7 << 7 | b8 << 8 | b10 << 10;
    });
}

void init_minefld() {
    init_scobra();
    cross_graphics_lines([](u32 i) {
        const u32 x = line(i, 3) & line(i, 7);
        const u32 y = line(i, 0) ^ line(i, 5);
        const u32 b5 = line(i, 3) ^ line(i, 7);
        const u32 b7 = line(i, 2) ^ line(i, 9) ^ (line(i, 0) & line(i, 5)) ^ (x & y);
        const u32 b9 = y ^ x;
        return (i & ~0x2a0u) | b5 << 5 | b7 << 7 | b9 << 9;
    });
}

void init_losttomb() {
    init_atlantis();
    cross_graphics_lines([](u32 i) {
        const bool b1 = line(i, 1);
        const u32 b7 = b1 ? line(i, 8) : line(i, 10);
        const u32 b8 = b1 ? line(i, 10) : line(i, 7);
        const u32 b10 = b1 ? line(i, 7) : line(i, 8);
        return (i & ~0x580u) | b7 << 7 | b8 << 8 | b10 << 10;
    });
}

}  // namespace vesk
