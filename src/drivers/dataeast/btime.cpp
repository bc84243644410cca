// Data East's early 6502 boards: Burger Time, Lock'n'Chase, Bump 'n' Jump, Zoar, Disco No.1 and
// their kin. A main 6502 runs the game; a second 6502 drives two AY-3-8910s and takes its commands
// through a latch on an IRQ. The video is that of btime_video.cpp. Coins reach the main CPU as an
// interrupt, raised once for each coin, which the board's frame logic latches.
#include "audio/psg/ay8910.h"
#include "cpu/m6502/m6502.h"
#include "drivers/dataeast/btime_video.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/dataeast/deco_unclaimed.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Builds each game's machine from constant tables (memory maps, graphics lists, ports, ROM
// layouts) that a GameRecord ties to a constructor. construct_btime fills in a whole description;
// the other constructors start from it, directly or through one another, and then replace what
// differs. While a game runs, the frame interrupts read the coin port through coin_edge, and map
// rows send CPU accesses to handlers and hand the video code its RAM. The coin polarity in a
// game's ports must agree with the interrupt function its constructor picks.
struct {
    bool coin_latched = false;
    u8 sound_interrupt_enabled = 0;  // Lock'n'Chase's sound NMI
} board;

void machine_start_btime() {
    // Both fields go into the saved state. Without the latch, a state restored while a coin is
    // held could raise a second interrupt for it. Every constructor keeps this start function, as
    // none replaces the one set by construct_btime.
    start_state("btime_board", board, board.coin_latched, board.sound_interrupt_enabled);
}

// --- Interrupts ---------------------------------------------------------------------------------

constexpr u8 coin_bits = 0xc0;

// One interrupt for each coin: the latch holds until no coin is seen. `seen` is the port with
// its coin bits active high.
bool coin_edge(u8 seen) {
    // Both coin bits must be clear before the latch opens, so a second coin that arrives while the
    // first is still held raises no interrupt of its own.
    if (!(seen & coin_bits)) {
        board.coin_latched = false;
        return false;
    }
    // The exchange sets the latch and returns its old value, so only the first frame of a coin
    // yields true. With `seen` at 0x40 for three frames and then 0x00, the results are true,
    // false, false, false, and the next coin counts again.
    return !std::exchange(board.coin_latched, true);
}

void btime_interrupt() {
    if (coin_edge(u8(input_port_read(2)))) cpu_set_irq_line(0, 0, LINE_HOLD);
}

// The complement turns active-low coin bits into the active-high form coin_edge expects: an idle
// 0xff becomes 0x00, and 0xbf, with coin 1 in, becomes 0x40. Without it an idle port would look
// like a coin that is never released, and the latch would stay shut.
void zoar_interrupt() {
    if (coin_edge(u8(~input_port_read(2)))) cpu_set_irq_line(0, 0, LINE_HOLD);
}

// Same active-low coins as Zoar, but signalled by a pulse on the NMI line, which a 6502 program
// cannot mask. Cook Race and Bump 'n' Jump use this function too.
void lnc_interrupt() {
    if (coin_edge(u8(~input_port_read(2)))) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// construct_lnc asks for this 16 times a frame; the main CPU decides through lnc_video_control_w
// whether the calls reach the sound CPU.
void lnc_sound_interrupt() {
    if (board.sound_interrupt_enabled) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

void machine_init_lnc() {
    // The pointer is filled in by the map row at 0x8003. lnc_videoram_w stores this bank in colour
    // RAM beside each character, so until the program writes its own value, byte 0x41 draws
    // character 0x141.
    if (lnc_charbank) *lnc_charbank = 1;
}

// --- Handlers -----------------------------------------------------------------------------------

constexpr SoundCommand sound_command{.cpu = 1, .line = 0, .state = LINE_HOLD};
constexpr auto& btime_sound_command_w = command_w<sound_command>;

void lnc_video_control_w(u32 offset, u8 data) {
    // The flag keeps the masked bit, so it holds 0x08 or 0 and is only ever tested for zero.
    board.sound_interrupt_enabled = data & 0x08;
    // The same byte also carries the screen flip in bit 0, which btime_video_control_w obeys only
    // when bit 6 of port 3 is set. With that bit set, 0x09 both enables the sound NMI and flips
    // the screen.
    btime_video_control_w(offset, data);
}

// Where the program ROM begins on the Lock'n'Chase board and its kin.
constexpr u32 lnc_program_start = 0xc000;

// Lock'n'Chase's decoder lets a write that nothing claims land in the CPU's own memory, but not
// in the program ROM, which takes no data.
void lnc_unmapped_w(u32 address, u8 data) {
    log_unclaimed_write(address, data);
    const std::span<u8> memory = region_bytes(REGION_TYPE_CPU1);
    // The smaller of the two bounds keeps the write inside the region as well as below the ROM. A
    // write to 0x5000 is stored, while one to 0xc000 is only logged.
    if (address < std::min<size_t>(memory.size(), lnc_program_start)) memory[address] = data;
}

// Nor does it claim the colour RAM, whose two low bits are those of a character's code: the write
// lands as any other that nothing claims, and the character is drawn again.
void lnc_colorram_w(u32 offset, u8 data) {
    generic_colorram_w(offset, data);
    // The handler receives an offset within its row, so 0x7800 is added back to make a CPU
    // address. The row ends at 0x7bff, below lnc_program_start, so the byte is stored each time.
    lnc_unmapped_w(0x7800 + offset, data);
}

// World Tennis's reset path reads this byte; the read clears a flag of the program's own.
u8 wtennis_reset_patch_r(u32) {
    u8* const memory = region_base(REGION_TYPE_CPU1);
    // This address lies in the program ROM range, where lnc_unmapped_w stores nothing, so the flag
    // is cleared directly in the region's memory. The byte returned next is a different one and is
    // not altered by this.
    memory[0xfc30] = 0;
    return memory[0xc15f];
}

// Covers a single address of CPU 0 and only its reads, so the rest of the ROM row in lnc_map works
// as before.
void init_wtennis() { install_mem_read_handler(0, 0xc15f, 0xc15f, wtennis_reset_patch_r); }

// Eight bytes of the program become no-operations.
void init_zoar() {
    u8* const memory = region_base(REGION_TYPE_CPU1);
    // The end is exclusive, so 0xd50a to 0xd511 are filled. 0xea is the 6502's NOP, which is one
    // byte long, so execution runs straight through to 0xd512.
    std::fill(memory + 0xd50a, memory + 0xd512, u8{0xea});
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> btime_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x0c00, 0x0c0f, {},                          {btime_paletteram_w, &paletteram}},
    {0x1000, 0x13ff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x1400, 0x17ff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0x1800, 0x1bff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0x1c00, 0x1fff, btime_transposed_colorram_r, btime_transposed_colorram_w},
    {0x4000, 0x4000, in_port_0_r,                 {}},
    {0x4001, 0x4001, in_port_1_r,                 {}},
    {0x4002, 0x4002, in_port_2_r,                 btime_flip_screen_w},
    {0x4003, 0x4003, in_port_3_r,                 btime_sound_command_w},
    {0x4004, 0x4004, in_port_4_r,                 bnj_scroll1_w},
    {0xb000, 0xffff, HANDLER_ROM,                 {}},
};

// The program sits low here, with just the top bytes mapped at the other end because the 6502
// fetches its vectors from 0xfffa to 0xffff. The row at 0xd400 also fixes the size of the
// background: video_update_cookrace draws one cell for each of its 0x400 bytes, 32 by 32. There is
// no palette RAM, so the colours come from the PROM.
constexpr MapRow<u8> cookrace_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x0500, 0x3fff, HANDLER_ROM,                 HANDLER_ROM},
    {0xc000, 0xc3ff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0xc400, 0xc7ff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0xc800, 0xcbff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0xcc00, 0xcfff, btime_transposed_colorram_r, btime_transposed_colorram_w},
    {0xd000, 0xd3ff, HANDLER_RAM,                 HANDLER_RAM},
    {0xd400, 0xd7ff, HANDLER_RAM,                 {HANDLER_RAM, &bnj_backgroundram}},
    {0xe000, 0xe000, in_port_3_r,                 btime_video_control_w},
    {0xe001, 0xe001, in_port_4_r,                 btime_sound_command_w},
    {0xe002, 0xe002, in_port_0_r,                 {}},
    {0xe003, 0xe003, in_port_1_r,                 {}},
    {0xe004, 0xe004, in_port_2_r,                 {}},
    {0xe300, 0xe300, in_port_3_r,                 {}},
    {0xfff9, 0xffff, HANDLER_ROM,                 HANDLER_ROM},
};

// The order of rows matters: the last one spans the whole address space for writes and must stay
// last, so that it gets only what the rows above leave unclaimed. That includes writes to the ROM
// row, which lnc_unmapped_w then refuses to store. Both video RAM rows end in lnc_videoram_w, the
// one at 0x7c00 after swapping rows and columns, so either way the character takes the current
// bank from 0x8003.
constexpr MapRow<u8> lnc_map[] = {
    {0x0000, 0x3bff, HANDLER_RAM,                 HANDLER_RAM},
    {0x3c00, 0x3fff, HANDLER_RAM,                 {lnc_videoram_w, &videoram, &videoram_size}},
    {0x7800, 0x7bff, {},                          {lnc_colorram_w, &colorram}},
    {0x7c00, 0x7fff, btime_transposed_videoram_r, lnc_mirrorvideoram_w},
    {0x8000, 0x8000, in_port_3_r,                 HANDLER_NOP},
    {0x8001, 0x8001, in_port_4_r,                 lnc_video_control_w},
    {0x8003, 0x8003, {},                          {HANDLER_RAM, &lnc_charbank}},
    {0x9000, 0x9000, in_port_0_r,                 HANDLER_NOP},
    {0x9001, 0x9001, in_port_1_r,                 unclaimed_port_w<0x9001>},
    {0x9002, 0x9002, in_port_2_r,                 btime_sound_command_w},
    {0xb000, 0xb1ff, HANDLER_RAM,                 HANDLER_RAM},
    {0xc000, 0xffff, HANDLER_ROM,                 {}},
    {0x0000, 0xffff, {},                          lnc_unmapped_w},
};

// Minky Monkey's decoder does not take in 0x8000.
constexpr auto mmonkey_map =
    amend_map(lnc_map, {{0x8000, 0x8000, in_port_3_r, unclaimed_port_w<0x8000>}});

// The 0x200 bytes at 0x5000 are the background's 512 cells, and video_start_bnj sizes its dirty
// list from this row. Writing zero to 0x5400 turns the background off, and any other value turns
// it on.
constexpr MapRow<u8> bnj_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                 HANDLER_RAM},
    {0x1000, 0x1000, in_port_3_r,                 {}},
    {0x1001, 0x1001, in_port_4_r,                 btime_video_control_w},
    {0x1002, 0x1002, in_port_0_r,                 btime_sound_command_w},
    {0x1003, 0x1003, in_port_1_r,                 {}},
    {0x1004, 0x1004, in_port_2_r,                 {}},
    {0x4000, 0x43ff, HANDLER_RAM,                 {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM,                 {generic_colorram_w, &colorram}},
    {0x4800, 0x4bff, btime_transposed_videoram_r, btime_transposed_videoram_w},
    {0x4c00, 0x4fff, btime_transposed_colorram_r, btime_transposed_colorram_w},
    {0x5000, 0x51ff, {},                          {bnj_background_w, &bnj_backgroundram}},
    {0x5400, 0x5400, {},                          bnj_scroll1_w},
    {0x5800, 0x5800, {},                          bnj_scroll2_w},
    {0x5c00, 0x5c0f, {},                          {btime_paletteram_w, &paletteram}},
    {0xa000, 0xffff, HANDLER_ROM,                 {}},
};

// Addresses 0x9800 to 0x9803 appear twice: the single rows claim the reads as input ports and
// leave the writes empty, and the wider row takes those writes as the four background page
// numbers. Likewise 0x9804 reads coins and start buttons but writes the fine scroll.
constexpr MapRow<u8> zoar_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x83ff, {},          {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, {},          {generic_colorram_w, &colorram}},
    {0x8800, 0x8bff, {},          btime_transposed_videoram_w},
    {0x8c00, 0x8fff, {},          btime_transposed_colorram_w},
    {0x9000, 0x9000, {},          zoar_video_control_w},
    {0x9800, 0x9800, in_port_3_r, {}},
    {0x9801, 0x9801, in_port_4_r, {}},
    {0x9802, 0x9802, in_port_0_r, {}},
    {0x9803, 0x9803, in_port_1_r, {}},
    {0x9804, 0x9804, in_port_2_r, bnj_scroll2_w},
    {0x9800, 0x9803, {},          {HANDLER_RAM, &zoar_scrollram}},
    {0x9805, 0x9805, {},          bnj_scroll1_w},
    {0x9806, 0x9806, {},          btime_sound_command_w},
    {0xd000, 0xffff, HANDLER_ROM, {}},
};

// The 0x6000 bytes at 0x2000 hold three bit planes of 0x2000 bytes each. A write to 0x2008 or
// 0x4008 therefore marks the same character, number 1, since deco_charram_w keeps the offset
// divided by 8 modulo 1024. The 32 bytes at 0x8800 are eight sprites of four bytes, packed
// together instead of spread through video RAM.
constexpr MapRow<u8> disco_map[] = {
    {0x0000, 0x04ff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x7fff, HANDLER_RAM, {deco_charram_w, &deco_charram}},
    {0x8000, 0x83ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8400, 0x87ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x8800, 0x881f, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9000, 0x9000, in_port_2_r, {}},
    {0x9200, 0x9200, in_port_0_r, {}},
    {0x9400, 0x9400, in_port_1_r, {}},
    {0x9800, 0x9800, in_port_3_r, {}},
    {0x9a00, 0x9a00, in_port_4_r, btime_sound_command_w},
    {0x9c00, 0x9c00, in_port_5_r, disco_video_control_w},
    {0xa000, 0xffff, HANDLER_ROM, {}},
};

// The ROM appears low as well as high because Cook Race and World Tennis load their sound program
// at both places. RAM hides the first 0x400 bytes of the low copy; the high copy supplies the
// vectors.
constexpr MapRow<u8> btime_sound_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0400, 0x0fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x2fff, {},            AY8910_data_0_w},
    {0x4000, 0x4fff, {},            AY8910_select_0_w},
    {0x6000, 0x6fff, {},            AY8910_data_1_w},
    {0x8000, 0x8fff, {},            AY8910_select_1_w},
    {0xa000, 0xafff, sound_latch_r, {}},
    {0xc000, 0xcfff, {},            interrupt_enable_w},
    {0xf000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The same two sound chips and latch as in btime_sound_map, at other addresses. The write side of
// the latch row is a no-op, so writes there are accepted and dropped.
constexpr MapRow<u8> disco_sound_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,   HANDLER_RAM},
    {0x4000, 0x4fff, {},            AY8910_data_0_w},
    {0x5000, 0x5fff, {},            AY8910_select_0_w},
    {0x6000, 0x6fff, {},            AY8910_data_1_w},
    {0x7000, 0x7fff, {},            AY8910_select_1_w},
    {0x8000, 0x8fff, sound_latch_r, HANDLER_NOP},
    {0xf000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr auto btime_charlayout = three_plane_layout(8, 1024, 65536);
// The last argument is the distance between planes in bits: 256 sprites of 32 bytes make 0x2000
// bytes, or 65536 bits. The count and the distance must change together, and three planes must fit
// the region, here 0x6000 bytes.
constexpr auto btime_spritelayout = three_plane_layout(16, 256, 65536);
constexpr auto btime_tilelayout = three_plane_layout(16, 64, 16384);
constexpr auto cookrace_tilelayout = three_plane_layout(8, 256, 16384);
// bnj_draw_background_cell forms codes from 0x20 to 0x3f, which stay within these 64 tiles.
constexpr auto bnj_tilelayout = nibble_column_tile_layout(64, 32772, 0, 4);
constexpr auto zoar_spritelayout = three_plane_layout(16, 128, 32768);

// Both entries decode the same bytes, so sprite n shares its data with characters 4n to 4n + 3;
// sprite 5, for example, overlaps characters 20 to 23. The position in a list is the index the
// video code draws with: 0 for characters, 1 for sprites, 2 for background tiles.
constexpr GraphicsDecodeEntry characters_and_sprites[] = {
    {REGION_TYPE_GFX1, 0, &btime_charlayout, 0, 1},
    {REGION_TYPE_GFX1, 0, &btime_spritelayout, 0, 1},
};

// Three planes give eight pens, so characters and sprites use colours 0 to 7 and the background 8
// to 15, which fills the 16-colour palette.
constexpr GraphicsDecodeEntry btime_gfxdecodeinfo[] = {
    characters_and_sprites[0],
    characters_and_sprites[1],
    {REGION_TYPE_GFX2, 0, &btime_tilelayout, 8, 1}};

constexpr GraphicsDecodeEntry cookrace_gfxdecodeinfo[] = {
    characters_and_sprites[0],
    characters_and_sprites[1],
    {REGION_TYPE_GFX2, 0, &cookrace_tilelayout, 8, 1}};

constexpr GraphicsDecodeEntry bnj_gfxdecodeinfo[] = {characters_and_sprites[0],
                                                     characters_and_sprites[1],
                                                     {REGION_TYPE_GFX2, 0, &bnj_tilelayout, 8, 1}};

// Eight sets of eight pens cover the 64 colours. The background takes the even set chosen by
// zoar_video_control_w, and characters and sprites take the one after it: a control byte of 0x20
// selects set 4 for the background and set 5 for the rest. Sprites come from a region of their
// own, yet keep index 1.
constexpr GraphicsDecodeEntry zoar_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &btime_charlayout, 0, 8},
    {REGION_TYPE_GFX4, 0, &zoar_spritelayout, 0, 8},
    {REGION_TYPE_GFX2, 0, &btime_tilelayout, 0, 8},
};

// Disco No.1 draws from its character RAM, which starts empty and is decoded again as written.
constexpr GraphicsDecodeEntry disco_gfxdecodeinfo[] = {
    {REGION_TYPE_CPU1, 0x2000, &btime_charlayout, 0, 4},
    {REGION_TYPE_CPU1, 0x2000, &btime_spritelayout, 0, 4},
};

// --- Machines -----------------------------------------------------------------------------------

constexpr AY8910Interface btime_ay8910_interface{
    .num = 2, .baseclock = 1'500'000, .mixing_level = {23, 23}};

// The names "main" and "audio" are the keys by which the other constructors find these CPUs again,
// so renaming one here means renaming it there. Whatever a later constructor does not set stays as
// given here.
void construct_btime(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)->memory(btime_map).vblank_irq(btime_interrupt);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 500'000)
        ->memory(btime_sound_map)
        .vblank_irq(gen_nmi_pulse, 16);
    md.machine_start_fn = machine_start_btime;
    mdesc_set_timing(md, 57, 3072);
    // The visible area leaves out eight pixels on each side, one character cell, so 240 by 240 of
    // the 256 by 256 pixels are shown.
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = btime_gfxdecodeinfo;
    mdesc_set_palette(md, 16, 0, palette_init_btime);
    mdesc_set_video(md, video_start_btime, video_update_btime);
    mdesc_add_sound(md, "", btime_ay8910_interface);
}

void construct_cookrace(MachineDescription& md) {
    construct_btime(md);
    // lnc_interrupt goes with the active-low coins of input_ports_cookrace. The inherited
    // btime_interrupt would take the idle port for a held coin.
    mdesc_find_cpu(md, "main")->memory(cookrace_map).vblank_irq(lnc_interrupt);
    md.gfx_decode_list = cookrace_gfxdecodeinfo;
    md.video_update_fn = video_update_cookrace;
}

void construct_lnc(MachineDescription& md) {
    construct_btime(md);
    mdesc_find_cpu(md, "main")->memory(lnc_map).vblank_irq(lnc_interrupt);
    mdesc_find_cpu(md, "audio")->vblank_irq(lnc_sound_interrupt, 16);
    md.machine_reset_fn = machine_init_lnc;
    // There is no entry 2 in this list, so the update function must draw no background;
    // video_update_lnc draws only characters and sprites.
    md.gfx_decode_list = characters_and_sprites;
    // Characters and sprites share one set of eight colours, so just the first 8 of the PROM's
    // 0x40 bytes are used. palette_init_lnc reads their bits in the reverse order.
    mdesc_set_palette(md, 8, 0, palette_init_lnc);
    md.video_update_fn = video_update_lnc;
}

// Unlike Lock'n'Chase, the sound NMI comes from gen_nmi_pulse, so the bit kept by
// lnc_video_control_w has no say in it. The update function differs in the sprites' vertical
// offsets, which are zero here.
void construct_wtennis(MachineDescription& md) {
    construct_lnc(md);
    mdesc_find_cpu(md, "audio")->vblank_irq(gen_nmi_pulse, 16);
    md.video_update_fn = video_update_eggs;
}

// Takes the sound timing and sprite placement of World Tennis; only the map changes, and in it
// only what happens on a write to 0x8000.
void construct_mmonkey(MachineDescription& md) {
    construct_wtennis(md);
    mdesc_find_cpu(md, "main")->memory(mmonkey_map);
}

void construct_bnj(MachineDescription& md) {
    construct_btime(md);
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->memory(bnj_map).vblank_irq(lnc_interrupt);
    main->clock = 750'000;
    md.gfx_decode_list = bnj_gfxdecodeinfo;
    // Start and update must be replaced together: video_start_bnj creates the dirty list and the
    // double-width bitmap that video_update_bnj draws through.
    mdesc_set_video(md, video_start_bnj, video_update_bnj);
}

void construct_zoar(MachineDescription& md) {
    construct_btime(md);
    mdesc_find_cpu(md, "main")->memory(zoar_map).vblank_irq(zoar_interrupt);
    md.gfx_decode_list = zoar_gfxdecodeinfo;
    // One colour for each of the 64 PROM bytes; the map has no palette RAM that could change them
    // later.
    mdesc_set_palette(md, 64, 0, palette_init_btime);
    md.video_update_fn = video_update_zoar;
}

// The main CPU keeps btime_interrupt, which fits because this game's coin inputs are active high.
// Its 32 colours are four sets of eight, and disco_video_control_w picks the set from bits 2 and 3
// of its data.
void construct_disco(MachineDescription& md) {
    construct_btime(md);
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->memory(disco_map);
    main->clock = 750'000;
    mdesc_find_cpu(md, "audio")->memory(disco_sound_map);
    md.gfx_decode_list = disco_gfxdecodeinfo;
    mdesc_set_palette(md, 32, 0, palette_init_btime);
    md.video_update_fn = video_update_disco;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number, Active level = Active::low) {
    return port(
        joystick_4way(number, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, level),
        buttons(number, {0x10}, level));
}

// The coin bits must stay at 0x40 and 0x80, the two that coin_bits masks. Coins have a level of
// their own because Burger Time has active-high coins beside active-low start buttons.
constexpr auto system_port(Active coins, Active starts = Active::low) {
    return port(input_bit(starts, 0x01, IPT_START1), input_bit(starts, 0x02, IPT_START2),
                input_bit(starts, 0x04, IPT_TILT), input_bit(coins, 0x40, IPT_COIN1),
                input_bit(coins, 0x80, IPT_COIN2));
}

// The values are those of a two-bit field on its own, which lets one table serve both the 0x03 and
// the 0x0c switches.
constexpr DipSetting coinage[] = {
    {0, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
    {1, "1 Coin/3 Credits"},
};

constexpr auto vblank = active_low(0x80, IPT_VBLANK);

// The first switch bank, as all these boards have it; `test` names bit 4's switch.
constexpr auto coin_switches(const char* test) {
    // Bit 0x40 matters outside the program too: btime_video_control_w flips the screen only when
    // it is set, and disco_video_control_w only when it is clear.
    return join(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage),
                with_key(with_flags(on_when_low(0x10, test), IPF_TOGGLE), KEY_F2),
                cabinet(0x40, 0x00));
}

// The second bank's other switches are not known on these games.
constexpr auto unknown_bank = port(unknown_switches<0xff>());

// A port's place in the list is its number. The interrupts read coins from port 2 and the video
// handlers read the cabinet switch from port 3, so the order here cannot change alone.
constexpr auto input_ports_btime =
    join(player(1), player(2), system_port(Active::high),
         port(coin_switches("Service Mode"), on_when_low(0x20, "Cross Hatch Pattern"), vblank),
         port(dip(0x01, "Lives", {{0x01, "3", is_default}, {0x00, "5"}}),
              dip(0x06, "Bonus Life",
                  {{0x06, "10000", is_default}, {0x04, "15000"}, {0x02, "20000"}, {0x00, "30000"}}),
              dip(0x08, "Enemies", {{0x08, "4", is_default}, {0x00, "6"}}),
              dip(0x10, "End of Level Pepper", {{0x10, "No", is_default}, {0x00, "Yes"}}),
              unknown_switches<0xe0>()));

// For the boards with active-low coins, whose constructors use lnc_interrupt or zoar_interrupt.
// `test` changes only the label of a switch.
constexpr auto game_ports(const char* test) {
    return join(player(1), player(2), system_port(Active::low),
                port(coin_switches(test), unknown_switches<0x20>(), vblank), unknown_bank);
}

constexpr auto input_ports_cookrace = game_ports("Service Mode");
constexpr auto input_ports_lnc = game_ports("Test Mode");
constexpr auto input_ports_wtennis = game_ports("Service Mode");
constexpr auto input_ports_mmonkey = game_ports("Service Mode");
constexpr auto input_ports_bnj = game_ports("Service Mode");
constexpr auto input_ports_zoar = game_ports("Service Mode");

// Vertical blank has a sixth port to itself, read at 0x9c00, so bit 7 of the first switch bank
// joins the unknown ones.
constexpr auto input_ports_disco =
    join(player(1, Active::high), player(2, Active::high), system_port(Active::high, Active::high),
         port(coin_switches("Service Mode"), unknown_switches<0xa0>()), unknown_bank, port(vblank));

// --- ROMs ---------------------------------------------------------------------------------------

// Characters and sprites share the first graphics region.
constexpr auto characters_rom = rom_region(REGION_TYPE_GFX1, 0x6000, REGIONFLAG_DISPOSE);

// The third graphics region is not disposed of after decoding, because btime_draw_background reads
// it as the tile map in every frame that shows a background. Its 0x800 bytes are eight pages of
// 256, matching page numbers 0 to 7.
constexpr auto btime_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xc000, 0x4000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf000, 0x1000), characters_rom,
         rom_load("", 0, 0x6000), rom_region(REGION_TYPE_GFX2, 0x1800, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x1800), rom_region(REGION_TYPE_GFX3, 0x0800), rom_load("", 0, 0x0800)));

// The second load fills the last 0x20 bytes of the address space, where the 6502 looks for its
// vectors, since the program itself ends at 0x3fff.
constexpr auto cookrace_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x0000, 0x4000),
         rom_load("", 0xffe0, 0x0020), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x0000, 0x1000), rom_reload(0xf000, 0x1000), characters_rom,
         rom_load("", 0, 0x6000), rom_region(REGION_TYPE_GFX2, 0x1800, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x1800), rom_region(REGION_TYPE_PROMS, 0x40), rom_load("", 0, 0x40)));

// A nonzero SoundReload puts the sound ROM at 0x0000 and again at 0xf000; zero loads it at 0xf000
// only. With `if constexpr` the unused branch is discarded, so the two may return different types.
template <u32 SoundReload>
constexpr auto lnc_board_roms() {
    const auto sound = rom_region(REGION_TYPE_CPU2, 0x10000);
    if constexpr (SoundReload) {
        return unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xc000, 0x4000),
                            sound, rom_load("", 0x0000, 0x1000), rom_reload(0xf000, 0x1000),
                            characters_rom, rom_load("", 0, 0x6000),
                            rom_region(REGION_TYPE_PROMS, 0x40), rom_load("", 0, 0x40)));
    } else {
        return unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xc000, 0x4000),
                            sound, rom_load("", 0xf000, 0x1000), characters_rom,
                            rom_load("", 0, 0x6000), rom_region(REGION_TYPE_PROMS, 0x40),
                            rom_load("", 0, 0x40)));
    }
}

constexpr auto lnc_roms = lnc_board_roms<0>();
constexpr auto wtennis_roms = lnc_board_roms<1>();

// The program always runs up to 0xffff, so its start also gives its length: 0xc000 means 0x4000
// bytes and 0xa000 means 0x6000. Both lie within the ROM row of bnj_map.
template <u32 ProgramStart>
constexpr auto bnj_board_roms() {
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", ProgramStart, 0x10000 - ProgramStart),
        rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf000, 0x1000), characters_rom,
        rom_load("", 0, 0x6000), rom_region(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
        rom_load("", 0, 0x2000)));
}

constexpr auto brubber_roms = bnj_board_roms<0xc000>();
constexpr auto bnj_roms = bnj_board_roms<0xa000>();

// The map region holds 16 pages. The page numbers written at 0x9800 are taken modulo that count,
// so 0x12 shows page 2.
constexpr auto zoar_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xd000, 0x3000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf000, 0x1000), characters_rom,
         rom_load("", 0, 0x6000), rom_region(REGION_TYPE_GFX2, 0x1800, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x1800), rom_region(REGION_TYPE_GFX3, 0x1000), rom_load("", 0, 0x1000),
         rom_region(REGION_TYPE_GFX4, 0x3000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x3000),
         rom_region(REGION_TYPE_PROMS, 0x40), rom_load("", 0, 0x40)));

// There are no graphics regions, since characters and sprites are decoded from the main CPU's RAM
// at 0x2000.
constexpr auto disco_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0xa000, 0x6000),
                 rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0xf000, 0x1000),
                 rom_region(REGION_TYPE_PROMS, 0x20), rom_load("", 0, 0x20)));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* data_east = "Data East Corporation";

constexpr GameRecord btime{"btime",
                           "",
                           "1982",
                           "Burger Time (Data East set 1)",
                           data_east,
                           construct_btime,
                           input_ports_btime,
                           btime_roms,
                           ORIENT_ROT270};
constexpr GameRecord lnc{"lnc",           "",        "1981",
                         "Lock'n'Chase",  data_east, construct_lnc,
                         input_ports_lnc, lnc_roms,  ORIENT_ROT270};
constexpr GameRecord wtennis{
    "wtennis",           "",           "1982",        "World Tennis", "bootleg", construct_wtennis,
    input_ports_wtennis, wtennis_roms, ORIENT_ROT270, init_wtennis};
constexpr GameRecord mmonkey{"mmonkey",
                             "",
                             "1982",
                             "Minky Monkey",
                             "Technos + Roller Tron",
                             construct_mmonkey,
                             input_ports_mmonkey,
                             lnc_roms,
                             ORIENT_ROT270};
constexpr GameRecord brubber{"brubber",        "",           "1982",
                             "Burnin' Rubber", "Data East",  construct_bnj,
                             input_ports_bnj,  brubber_roms, ORIENT_ROT270};
constexpr GameRecord zoar{
    "zoar",           "",        "1982",        "Zoar",   "Data East USA", construct_zoar,
    input_ports_zoar, zoar_roms, ORIENT_ROT270, init_zoar};
constexpr GameRecord disco{"disco",           "",          "1982",
                           "Disco No.1",      "Data East", construct_disco,
                           input_ports_disco, disco_roms,  ORIENT_ROT270};

// A clone takes from its parent each field it does not name. Cook Race must replace its
// constructor, ports and ROM list together, as its map, coin polarity and load addresses all
// differ from Burger Time's.
constexpr GameRecord games[] = {
    btime,
    clone_of(btime, "btime2", "Burger Time (Data East set 2)"),
    clone_of(btime, "btimem", "Burger Time (Midway)",
             {.manufacturer = "Data East (Bally Midway license)"}),
    clone_of(btime, "cookrace", "Cook Race",
             {.manufacturer = "bootleg",
              .construct_fn = construct_cookrace,
              .input_port_list = input_ports_cookrace,
              .rom_list = cookrace_roms}),
    lnc,
    wtennis,
    mmonkey,
    brubber,
    clone_of(brubber, "bnj", "Bump 'n' Jump",
             {.manufacturer = "Data East USA (Bally Midway license)", .rom_list = bnj_roms}),
    clone_of(brubber, "caractn", "Car Action", {.year = "1983", .manufacturer = "bootleg"}),
    zoar,
    disco,
    clone_of(disco, "discof", "Disco No.1 (Rev.F)"),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; `extern` makes this table
// visible to other translation units.
extern const GameTable btime_games{games};

}  // namespace vesk
