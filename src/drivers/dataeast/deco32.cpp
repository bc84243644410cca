// Data East's ARM boards: an ARM at 7 MHz on a 32-bit bus with the video of deco32_video.cpp.
// Captain America has the HuC6280 sound board with a YM2151 and two M6295s whose banks the
// YM2151's pins switch; Fighter's History, Dragon Gun and Locked 'N Loaded have the same sound
// board and keep their settings in a serial EEPROM; Tattoo Assassins has a 6809 that plays a
// BSMT2000.
#include "audio/pcm/bsmt2000.h"
#include "audio/pcm/okim6295.h"
#include "cpu/arm/arm.h"
#include "cpu/m6809/m6809.h"
#include "devices/eeprom.h"
#include "drivers/dataeast/deco16_audio.h"
#include "drivers/dataeast/deco32_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The row of captaven_map at 0x120000 binds this RAM, and idle_loop_r finds its word by index, so
// the Base given to that template has to stay the row's start address.
MappedRam<u32> captaven_ram;  // 0x120000-0x127fff
MappedRam<u32> work_ram;      // 0x100000-0x11ffff on the other boards

// Tattoo Assassins' sound handlers are what use these, though construct_board registers the state
// for the other machines too, where it stays at zero.
struct {
    // The 6809 sends a 16-bit word as two byte writes, and this keeps the first until the second
    // comes: with 0x12 here, a data write of 0x34 sends 0x1234.
    u8 bsmt_latch = 0;   // the high byte of the next BSMT2000 word
    u8 sound_latch = 0;  // Tattoo Assassins' 6809 reads it; nothing known on the board fills it
    bool sound_pending = false;
} board;

void machine_start_deco32() {
    // A state saved between the two halves of a BSMT2000 word has to keep the first half, or the
    // chip would get a wrong high byte after a load.
    start_state("deco32", board, board.bsmt_latch, board.sound_latch, board.sound_pending);
}

// --- Sound --------------------------------------------------------------------------------------

void deco32_vbl_interrupt() { cpu_set_irq_line(0, ARM_IRQ_LINE, LINE_HOLD); }

// A sound command is a byte on a 32-bit bus, so bits 8 to 31 of the word are dropped.
void deco32_sound_w(u32, u32 data, u32) { command_w<deco16_sound_command>(0, u8(data)); }

// The YM2151's two pins: bank 0 or 1 of each M6295's samples.
void deco32_oki_bank_w(u32, u8 data) {
    // A bank is 0x40000 bytes. A value of 2 puts chip 0 on the samples from 0 and chip 1 on those
    // from 0x40000. Both chips are set on every write, so the value must also carry the bit of the
    // chip that is not meant to change.
    OKIM6295_set_rom_bank(0, (data & 1) * 0x40000u);
    OKIM6295_set_rom_bank(1, bit(data, 1) * 0x40000u);
}

// The read is also the acknowledge: it drops the pending flag. The latch keeps its value, so a
// second read gives the same byte.
u8 tattass_sound_r(u32) {
    board.sound_pending = false;
    return board.sound_latch;
}

// Nothing reaches the chip here. The program has to write this byte before the low one, since
// tattass_bsmt_w sends the pair. The latch is not cleared afterwards, so a low byte written alone
// goes out with the same high byte again.
void tattass_bsmt_latch_w(u32, u8 data) { board.bsmt_latch = data; }

void tattass_bsmt_w(u32 offset, u8 data) {
    // The register number is the address with its eight bits inverted: offset 0xff is register 0,
    // and offset 0xf4 is register 11. The registers lie in groups of 11, one for each voice, so
    // the log shows register 11 as voice 0, register 1.
    const u32 reg = (offset ^ 0xff) & 0xff;
    error_log_printf("BSMT write to %02X (V%X R%X) = %02X%02X\n", reg, reg % 11, reg / 11,
                     board.bsmt_latch, data);
    BSMT2000_data_0_w(reg, u16(board.bsmt_latch << 8 | data), 0);
    // The interrupt comes after the write to the chip, so the 6809, which is CPU 1, learns that
    // the word went through once it has been handed over.
    cpu_set_irq_line(1, M6809_IRQ_LINE, LINE_HOLD);
}

// Bit 7 is set at every read, because tattass_bsmt_w hands a word over at once and leaves nothing
// to wait for. A program that polls the bit goes straight on.
u8 tattass_bsmt_ready_r(u32) { return 0x80; }

// The timed interrupt uses the 6809's fast line, apart from the IRQ that tattass_bsmt_w raises, so
// the program can tell the clock from the chip.
void tattass_snd_interrupt() { cpu_set_irq_line(1, M6809_FIRQ_LINE, LINE_HOLD); }

// --- Inputs and the EEPROM ----------------------------------------------------------------------

u32 port(int n) { return input_port_read(n); }

// The inputs are active low, so ones are their idle value, the same that the input handlers below
// return for a word they do not know.
u32 all_ones_r(u32, u32) { return 0xffffffff; }

// The offset counts 32-bit words from 0x128000, so the cases divide byte addresses by 4: 0xa0
// becomes 0x28, which is address 0x1280a0. The port numbers are places in input_ports_captaven,
// two players each in 0 and 1 and the coins in 2.
u32 captaven_inputs_r(u32 offset, u32) {
    switch (offset) {
    case 0xa0 / 4: return port(0);
    case 0x158 / 4: return port(1);
    case 0xed4 / 4: return port(2);
    default:
        // The log turns the word offset back into a byte address.
        error_log_printf("%08x: unknown input read at %03x\n", activecpu_get_pc_byte(), 4 * offset);
        return 0xffffffff;
    }
}

// The status words of Captain America and Dragon Gun both take this as their bit 0.
u32 vblank_bit() { return cpu_in_vblank() ? 1 : 0; }

u32 captaven_vblank_r(u32 offset, u32) {
    // The mask leaves bits 0 and 5 clear, and the vertical blank then fills bit 0: the word at
    // 0x14800c reads 0xffffffdf inside the blank and 0xffffffde outside it. The other three words
    // of the row read as ones.
    return offset == 0x0c / 4 ? vblank_bit() | 0xffffffde : 0xffffffff;
}

// The 16 switches are the low half of the word, and the high half reads as ones.
u32 captaven_dips_r(u32, u32) { return port(3) | 0xffff0000; }

// Word 1 joins two ports, port 0 in the low half and port 1 in the high half, so port 0 must leave
// its upper 16 bits clear or they would mix with port 1. Word 2 gives the EEPROM's output in bit 0
// with ones above it.
u32 fghthist_controls_r(u32 offset, u32) {
    switch (offset) {
    case 0: return port(2) | 0xffff0000;
    case 1: return port(0) | port(1) << 16;
    case 2: return eeprom_read_bit() | 0xfffffffe;
    default: return 0xffffffff;
    }
}

void fghthist_eeprom_w(u32 offset, u32 data, u32 mem_mask) {
    // The control byte is the lowest byte of the word at 0x12002c. Writes to other words of the
    // row, or to other bytes of this one, must not move the EEPROM's lines.
    if (offset != 0x0c / 4 || !accessing_low_byte(mem_mask)) return;
    // Bit 5 is the clock, bit 4 the data and bit 6, inverted, the reset: 0x70 sets clock and data
    // with the reset released, and 0 sets the reset line. The clock goes first, so its edge
    // arrives before the data bit of the same write.
    eeprom_set_clock_line(bit(data, 5));
    eeprom_write_bit(bit(data, 4));
    eeprom_set_reset_line(!bit(data, 6));
}

// The second port's byte lies at 0x56e, in the word that starts at 0x56c.
u32 dragngun_inputs_r(u32 offset, u32) {
    // These are word offsets from 0x120000, so the first is the word at 0x1200a0. Each port has 16
    // bits, and the ones above them stand for nothing pressed.
    switch (offset) {
    case 0xa0 / 4: return port(0) | 0xffff0000;
    case 0x56c / 4: return port(1) | 0xffff0000;
    default: return 0xffffffff;
    }
}

// Two rows of dragngun_map lead here, at 0x128000 and 0x420000, so both show the EEPROM's output
// in word 0 and the vertical blank in word 3. The mask for word 3 clears bits 0, 5 and 6, and it
// reads 0xffffff9f inside the blank and 0xffffff9e outside it.
u32 dragngun_eeprom_r(u32 offset, u32) {
    switch (offset) {
    case 0: return eeprom_read_bit() | 0xfffffffe;
    case 3: return vblank_bit() | 0xffffff9e;
    default: return 0xffffffff;
    }
}

void dragngun_eeprom_w(u32 offset, u32 data, u32 mem_mask) {
    // The lines sit lower in the byte than on Fighter's History: data in bit 0, clock in bit 1 and
    // the inverted reset in bit 2. A value of 7 sets data and clock with the reset released.
    if (offset == 0 && accessing_low_byte(mem_mask)) {
        eeprom_set_clock_line(bit(data, 1));
        eeprom_write_bit(bit(data, 0));
        eeprom_set_reset_line(!bit(data, 2));
        return;
    }
    // A write to another word of the row, or one that misses the low byte, changes nothing and is
    // logged.
    error_log_printf("%08x:Write control 1 %08x %08x\n", activecpu_get_pc_byte(), offset, data);
}

// --- Idle loops ---------------------------------------------------------------------------------

// The program polls a word of RAM in a loop; at that loop, with the byte set, the CPU sleeps until
// its next interrupt.
template <MappedRam<u32>& Ram, u32 Base, u32 Address, u32 Loop>
u32 idle_loop_r(u32, u32) {
    // For Captain America (0x12748c - 0x120000) / 4 is word 0x1d23. The word is fetched once, so
    // the test below and the value returned agree.
    const u32 word = Ram[(Address - Base) / 4];
    // Both tests are needed. Code elsewhere in the program may read the same word and must run on,
    // and once the low byte is 0 the loop has to be left to finish.
    if (activecpu_get_pc_byte() == Loop && (word & 0xff) != 0) {
        error_log_printf("%08x (%08x): CPU Spin - %d cycles left this frame ran %d\n",
                         activecpu_get_pc_byte(), word, cycles_left_to_run(),
                         cycles_currently_ran());
        // The loop would spend its time rereading the word, so those cycles are given up until an
        // interrupt, whose handler can change the byte.
        cpu_spinuntil_int();
    }
    return word;
}

// The last number is the program address of the loop's read, so it belongs to one program's code.
// Where the loop lies elsewhere, the handler still returns the right word, but the CPU does not
// sleep.
constexpr auto& captaven_speedup_r = idle_loop_r<captaven_ram, 0x120000, 0x12748c, 0x39e8>;
constexpr auto& dragngun_speedup_r = idle_loop_r<work_ram, 0x100000, 0x11f15c, 0x628c>;

// The handler covers the four bytes of one word, and for reads alone: writes still go to the RAM
// bound by the map, which is where idle_loop_r looks.
void init_captaven() { install_mem_read32_handler(0, 0x12748c, 0x12748f, captaven_speedup_r); }
void init_dragngun() { install_mem_read32_handler(0, 0x11f15c, 0x11f15f, dragngun_speedup_r); }

// Its program's second megabyte belongs at 0x300000.
void init_lockload() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // The copy ends at 0x400000, so a smaller region is left as it was loaded.
    if (rom.size() < 0x400000) return;
    // lockload_roms loads 2 MB in one run from 0, while dragngun_map shows ROM at 0 to 0x0fffff
    // and at 0x300000 to 0x3fffff. The copy has to come before the fill, which clears its source.
    std::copy_n(rom.begin() + 0x100000, 0x100000, rom.begin() + 0x300000);
    std::fill_n(rom.begin() + 0x100000, 0x100000, u8{0});
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u32> captaven_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x100007, all_ones_r, {}},
    {0x100000, 0x100003, {},                    spriteram32_buffer_w},
    {0x108000, 0x108003, {},                    HANDLER_NOP},
    {0x110000, 0x110fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32, &spriteram_size}},
    {0x120000, 0x127fff, HANDLER_RAM,           {HANDLER_RAM, &captaven_ram}},
    {0x1280c8, 0x1280cb, {},                    deco32_sound_w},
    {0x128000, 0x128fff, captaven_inputs_r,     {}},
    {0x130000, 0x131fff, HANDLER_RAM,           {deco32_palette_w, &paletteram32}},
    {0x148000, 0x14800f, captaven_vblank_r,     {}},
    {0x148000, 0x148003, {},                    captaven_pri_w},
    {0x148004, 0x14800b, {},                    HANDLER_NOP},
    {0x160000, 0x167fff, HANDLER_RAM,           HANDLER_RAM},
    {0x168000, 0x168003, captaven_dips_r,       {}},
    {0x178000, 0x178003, {},                    deco32_pri_w},
    {0x180000, 0x18001f, deco32_pf12_control_r, deco32_pf12_control_w},
    {0x190000, 0x191fff, HANDLER_RAM,           {deco32_pf1_data_w, &deco32_pf1_data}},
    {0x192000, 0x193fff, {},                    deco32_pf1_data_w},
    {0x194000, 0x195fff, HANDLER_RAM,           {deco32_pf2_data_w, &deco32_pf2_data}},
    {0x1a0000, 0x1a1fff, HANDLER_RAM,           {HANDLER_RAM, &deco32_pf1_rowscroll}},
    {0x1a4000, 0x1a5fff, HANDLER_RAM,           {HANDLER_RAM, &deco32_pf2_rowscroll}},
    {0x1c0000, 0x1c001f, deco32_pf34_control_r, deco32_pf34_control_w},
    {0x1d0000, 0x1d1fff, HANDLER_RAM,           {deco32_pf3_data_w, &deco32_pf3_data}},
    {0x1e0000, 0x1e1fff, HANDLER_RAM,           {HANDLER_RAM, &deco32_pf3_rowscroll}},
};

// The RAM rows from 0x192000 to 0x1948ff and from 0x1d2000 to 0x1d48ff bind no name: the program
// can read back what it wrote there, but the video code does not see it and scrolls each layer as
// a whole.
constexpr MapRow<u32> fghthist_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x11ffff, HANDLER_RAM,           {HANDLER_RAM, &work_ram}},
    {0x120020, 0x12002f, fghthist_controls_r,   fghthist_eeprom_w},
    {0x1201fc, 0x1201ff, {},                    deco32_sound_w},
    {0x168000, 0x169fff, HANDLER_RAM,           {deco32_palette_w, &paletteram32}},
    {0x16c000, 0x16c01f, {},                    HANDLER_NOP},
    {0x178000, 0x178fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32, &spriteram_size}},
    {0x179000, 0x179fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32_2, &spriteram_2_size}},
    {0x17c000, 0x17c03f, {},                    HANDLER_NOP},
    {0x182000, 0x183fff, HANDLER_RAM,           {deco32_pf1_data_w, &deco32_pf1_data}},
    {0x184000, 0x185fff, HANDLER_RAM,           {deco32_pf2_data_w, &deco32_pf2_data}},
    {0x192000, 0x1923ff, HANDLER_RAM,           HANDLER_RAM},
    {0x192800, 0x1928ff, HANDLER_RAM,           HANDLER_RAM},
    {0x194000, 0x1943ff, HANDLER_RAM,           HANDLER_RAM},
    {0x194800, 0x1948ff, HANDLER_RAM,           HANDLER_RAM},
    {0x1a0000, 0x1a001f, deco32_pf12_control_r, deco32_pf12_control_w},
    {0x1c2000, 0x1c3fff, HANDLER_RAM,           {deco32_pf3_data_w, &deco32_pf3_data}},
    {0x1c4000, 0x1c5fff, HANDLER_RAM,           {deco32_pf4_data_w, &deco32_pf4_data}},
    {0x1d2000, 0x1d23ff, HANDLER_RAM,           HANDLER_RAM},
    {0x1d2800, 0x1d28ff, HANDLER_RAM,           HANDLER_RAM},
    {0x1d4000, 0x1d43ff, HANDLER_RAM,           HANDLER_RAM},
    {0x1d4800, 0x1d48ff, HANDLER_RAM,           HANDLER_RAM},
    {0x1e0000, 0x1e001f, deco32_pf34_control_r, deco32_pf34_control_w},
};

// Dragon Gun and Locked 'N Loaded share this map, so the program region of both has to reach
// 0x400000 to fill the second ROM window. The sound row at 0x1204c0 lies inside the input row at
// 0x120000, but one has a write handler and the other a read handler, so they do not compete.
constexpr MapRow<u32> dragngun_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x11ffff, HANDLER_RAM,           {HANDLER_RAM, &work_ram}},
    {0x1204c0, 0x1204c3, {},                    deco32_sound_w},
    {0x120000, 0x120fff, dragngun_inputs_r,     {}},
    {0x128000, 0x12800f, dragngun_eeprom_r,     {}},
    {0x130000, 0x131fff, HANDLER_RAM,           {deco32_palette_w, &paletteram32}},
    {0x138000, 0x138003, HANDLER_RAM,           HANDLER_RAM},
    {0x180000, 0x18001f, deco32_pf12_control_r, deco32_pf12_control_w},
    {0x190000, 0x191fff, HANDLER_RAM,           {deco32_pf1_data_w, &deco32_pf1_data}},
    {0x194000, 0x195fff, HANDLER_RAM,           {deco32_pf2_data_w, &deco32_pf2_data}},
    {0x1a0000, 0x1a0fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1a4000, 0x1a4fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1c0000, 0x1c001f, deco32_pf34_control_r, deco32_pf34_control_w},
    {0x1d0000, 0x1d1fff, HANDLER_RAM,           {deco32_pf3_data_w, &deco32_pf3_data}},
    {0x1d4000, 0x1d5fff, HANDLER_RAM,           {deco32_pf4_data_w, &deco32_pf4_data}},
    {0x1e0000, 0x1e0fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1e4000, 0x1e4fff, HANDLER_RAM,           HANDLER_RAM},
    {0x204800, 0x204fff, HANDLER_RAM,           HANDLER_RAM},
    {0x208000, 0x2083ff, HANDLER_RAM,           HANDLER_RAM},
    {0x20c000, 0x20c3ff, HANDLER_RAM,           HANDLER_RAM},
    {0x210000, 0x2103ff, HANDLER_RAM,           HANDLER_RAM},
    {0x218000, 0x218fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32_2, &spriteram_2_size}},
    {0x220000, 0x221fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32, &spriteram_size}},
    {0x228000, 0x2283ff, HANDLER_RAM,           HANDLER_RAM},
    {0x300000, 0x3fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x400000, 0x400003, all_ones_r, {}},
    {0x420000, 0x42000f, dragngun_eeprom_r,     dragngun_eeprom_w},
    {0x440000, 0x440003, all_ones_r, {}},
};

// The palette, the playfields and their controls have the addresses of Fighter's History. The
// sprite lists differ: they start at 0x170000 and 0x178000 and have 0x2000 bytes each.
constexpr MapRow<u32> tattass_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,           HANDLER_ROM},
    {0x100000, 0x11ffff, HANDLER_RAM,           {HANDLER_RAM, &work_ram}},
    {0x162000, 0x162fff, HANDLER_RAM,           HANDLER_RAM},
    {0x168000, 0x169fff, HANDLER_RAM,           {deco32_palette_w, &paletteram32}},
    {0x170000, 0x171fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32, &spriteram_size}},
    {0x178000, 0x179fff, HANDLER_RAM,           {HANDLER_RAM, &spriteram32_2, &spriteram_2_size}},
    {0x182000, 0x183fff, HANDLER_RAM,           {deco32_pf1_data_w, &deco32_pf1_data}},
    {0x184000, 0x185fff, HANDLER_RAM,           {deco32_pf2_data_w, &deco32_pf2_data}},
    {0x192000, 0x195fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1a0000, 0x1a001f, deco32_pf12_control_r, deco32_pf12_control_w},
    {0x1c2000, 0x1c3fff, HANDLER_RAM,           {deco32_pf3_data_w, &deco32_pf3_data}},
    {0x1c4000, 0x1c5fff, HANDLER_RAM,           {deco32_pf4_data_w, &deco32_pf4_data}},
    {0x1d2000, 0x1d5fff, HANDLER_RAM,           HANDLER_RAM},
    {0x1e0000, 0x1e001f, deco32_pf34_control_r, deco32_pf34_control_w},
};

// The ROM row starts at 0x2000 and covers the addresses of the handlers listed before it. Those
// rows have to stay ahead of it, with the earlier row winning, or the 6809 would read ROM in place
// of the latch and the ready bit.
constexpr MapRow<u8> tattass_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,          HANDLER_RAM},
    {0x2000, 0x2001, {},                   HANDLER_NOP},
    {0x2002, 0x2003, tattass_sound_r,      {}},
    {0x2006, 0x2007, tattass_bsmt_ready_r, {}},
    {0x6000, 0x6000, {},                   tattass_bsmt_latch_w},
    {0xa000, 0xa0ff, {},                   tattass_bsmt_w},
    {0x2000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr BSMT2000Interface tattass_bsmt2000{.num = 1,
                                             .baseclock = {24'000'000},
                                             .voices = {11},
                                             .region = {REGION_TYPE_SOUND1},
                                             .mixing_level = {100}};

// The machines call this first. It adds the main CPU, which they then look up by name to give it a
// map, and makes it CPU 0, the number that the blank interrupt and the idle loop handlers use. The
// sound CPU that follows is CPU 1.
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_ARM, 7'000'000)->vblank_irq(deco32_vbl_interrupt);
    md.machine_start_fn = machine_start_deco32;
    mdesc_set_timing(md, 60, 529);
    mdesc_set_screen(md, 320, 256, {0, 319, 8, 247});
    // This matches the palette RAM of the maps, 0x2000 bytes at four bytes a colour.
    mdesc_set_palette(md, 2048);
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_captaven(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(captaven_map);
    add_deco16_sound_board<deco32_sound, deco32_oki_bank_w>(md);
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;  // its list is drawn from the copy of a frame ago
    md.gfx_decode_list = captaven_gfxdecodeinfo;
    mdesc_set_video(md, video_start_captaven, video_update_captaven);
    // The copy is made at the end of each frame, and the program can ask for one itself by a write
    // to 0x100000.
    md.video_eof_fn = video_eof_captaven;
}

void construct_fghthist(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(fghthist_map);
    add_deco16_sound_board<deco32_sound, deco32_oki_bank_w>(md);
    // As the NVRAM handler, the EEPROM's contents are kept from one run to the next.
    md.nvram_fn = eeprom_standard_nvram_handler;
    md.gfx_decode_list = fghthist_gfxdecodeinfo;
    mdesc_set_video(md, video_start_fghthist, video_update_fghthist);
}

// Locked 'N Loaded is built by this function too; it differs from Dragon Gun in its ROMs and its
// init function.
void construct_dragngun(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(dragngun_map);
    add_deco16_sound_board<deco32_sound, deco32_oki_bank_w>(md);
    md.nvram_fn = eeprom_standard_nvram_handler;
    md.gfx_decode_list = dragngun_gfxdecodeinfo;
    mdesc_set_video(md, video_start_dragngun, video_update_dragngun);
}

// The 6809 replaces the shared sound board. It has to be added second, because the BSMT2000 and
// timer handlers raise their lines on CPU 1.
void construct_tattass(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(tattass_map);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(tattass_sound_map)
        .timed_irq(tattass_snd_interrupt, 489);
    md.gfx_decode_list = fghthist_gfxdecodeinfo;
    mdesc_set_video(md, video_start_tattass, video_update_tattass);
    mdesc_add_sound(md, "bsmt", tattass_bsmt2000);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits low_stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
// The same directions eight bits higher, so that two players fit in one 16-bit port.
constexpr StickBits high_stick{.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800};

// The values are those of a three-bit field, which Coin A has in bits 0 to 2 and Coin B in bits 3
// to 5.
constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"}, {1, "2 Coins/1 Credit"}, {7, "1 Coin/1 Credit", is_default},
    {6, "1 Coin/2 Credits"}, {5, "1 Coin/3 Credits"}, {4, "1 Coin/4 Credits"},
    {3, "1 Coin/5 Credits"}, {2, "1 Coin/6 Credits"},
};

// Handlers read these ports by number, so the order is fixed: players 1 and 2, players 3 and 4,
// the coins, and last the switches, which captaven_dips_r reads as port 3.
constexpr auto input_ports_captaven = join(
    port(joystick_8way(1, low_stick), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
         active_low(0x80, IPT_START1), joystick_8way(2, high_stick), buttons(2, {0x1000, 0x2000}),
         active_low(0x4000, IPT_UNUSED), active_low(0x8000, IPT_START2)),
    port(joystick_8way(3, low_stick), buttons(3, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
         active_low(0x80, IPT_SERVICE1), joystick_8way(4, high_stick), buttons(4, {0x1000, 0x2000}),
         active_low(0xc000, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0xfff0, IPT_UNUSED)),
    port(dip_field(0x0007, "Coin A", coinage), dip_field(0x0038, "Coin B", coinage),
         on_when_low(0x0040, "Flip Screen"),
         dip(0x0080, "Continue Coin",
             {{0x0080, "1 Start/1 Continue", is_default}, {0x0000, "2 Start/1 Continue"}}),
         dip(0x0300, "Lives",
             {{0x0100, "1"}, {0x0000, "2"}, {0x0300, "3", is_default}, {0x0200, "4"}}),
         dip(0x0c00, "Difficulty",
             {{0x0800, "Easy"},
              {0x0c00, "Normal", is_default},
              {0x0400, "Hard"},
              {0x0000, "Hardest"}}),
         dip(0x1000, "Coin Slots", {{0x1000, "Common", is_default}, {0x0000, "Individual"}}),
         dip(0x2000, "Mode Select", {{0x2000, "2 Player", is_default}, {0x0000, "4 Player"}}),
         dip(0x4000, "Allow Continue", {{0x0000, "Off"}, {0x4000, "On", is_default}}),
         dip(0x8000, "Demo Sounds", {{0x8000, "Off"}, {0x0000, "On", is_default}})));

// Tilt, the service coins and four starts, in the high byte of two of the ports.
constexpr auto system_high_byte =
    join(active_low(0x0100, IPT_TILT), active_low(0x0200, IPT_SERVICE1),
         active_low(0x0400, IPT_SERVICE2), active_low(0x0800, IPT_SERVICE3),
         active_low(0x1000, IPT_START1), active_low(0x2000, IPT_START2),
         active_low(0x4000, IPT_START3), active_low(0x8000, IPT_START4));

// A player's directions run up, left, right, down from the lowest bit, unlike low_stick, which
// runs up, down, left, right. Each player has one nibble of the low byte.
constexpr auto fghthist_sticks = port(
    joystick_8way(1, {.up = 0x01, .down = 0x08, .left = 0x02, .right = 0x04}),
    joystick_8way(2, {.up = 0x10, .down = 0x80, .left = 0x20, .right = 0x40}), system_high_byte);

// Each player has a byte: four directions, three buttons and the start in the top bit. Fighter's
// History reads this as port 2 and Dragon Gun as port 0, by its place in their lists.
constexpr auto fghthist_panel =
    port(joystick_8way(1, low_stick), buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START1),
         joystick_8way(2, high_stick), buttons(2, {0x1000, 0x2000, 0x4000}),
         active_low(0x8000, IPT_START2));

// In each port after the first two, a bit that an earlier port already reads repeats it.
constexpr auto input_ports_fghthist =
    join(port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_BUTTON2 | ipf_player(1)),
              active_low(0x04, IPT_BUTTON3 | ipf_player(1)),
              active_low(0x08, IPT_BUTTON4 | ipf_player(1)), buttons(2, {0x10, 0x20, 0x40, 0x80}),
              system_high_byte),
         fghthist_sticks, fghthist_panel);

// The coins are in the second port, which dragngun_inputs_r returns for the word at 0x12056c.
constexpr auto input_ports_dragngun =
    join(fghthist_panel,
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2),
              active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_BUTTON3 | ipf_player(1)),
              buttons(2, {0x10, 0x20, 0x40, 0x80}), system_high_byte),
         fghthist_sticks, fghthist_sticks);

// --- ROMs ---------------------------------------------------------------------------------------

// A chip cut in pieces of `length` bytes, laid out at these offsets.
template <size_t N>
constexpr RomRows<N> scattered(u32 length, const u32 (&places)[N]) {
    // The first row loads the chip's start, and the others go on from where the last piece ended,
    // so the places are listed in the chip's order while they may jump about the region.
    RomRows<N> rows;
    rows.append(rom_load("", places[0], length));
    for (size_t i = 1; i < N; ++i) rows.append(rom_continue(places[i], length));
    return rows;
}

// Chips side by side on the bus: four a byte each of every word, two a byte or a half each.
constexpr auto four_way(u32 offset, u32 length) {
    // The length is that of one chip: four of 0x20000 fill 0x80000 bytes, which is where Captain
    // America's second set starts.
    return rom_interleaved(offset, length, {"", "", "", ""});
}
constexpr auto byte_pair(u32 offset, u32 length) {
    return rom_interleaved(offset, length, {"", ""});
}
constexpr auto word_pair(u32 offset, u32 length) {
    // The last argument makes each turn two bytes long, so a chip supplies half of a 32-bit word.
    return rom_interleaved(offset, length, {"", ""}, 2);
}

constexpr auto gfx_region(int region, u32 length) {
    // The flag marks data that is needed while the graphics are decoded and can be dropped
    // afterwards.
    return rom_region(region, length, REGIONFLAG_DISPOSE);
}

template <u32 Length, int Images>
constexpr auto stacked_images() {
    RomRows<Images> rows;
    for (int i = 0; i < Images; ++i) rows.append(rom_load("", 0, Length));
    return rows;
}

// Each of the five chips of GFX2 is cut in four, and a piece goes to each quarter of the region,
// 0x140000 bytes apart. layout_3 takes two planes from each quarter, so the pieces of a chip have
// to fall at the same place in all four.
constexpr auto captaven_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x100000), four_way(0, 0x20000), four_way(0x80000, 0x20000),
    unnamed_image(REGION_TYPE_CPU2, 0x10000),
    unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
    gfx_region(REGION_TYPE_GFX2, 0x500000),
    scattered(0x40000, {0x000000, 0x140000, 0x280000, 0x3c0000}),
    scattered(0x40000, {0x040000, 0x180000, 0x2c0000, 0x400000}),
    scattered(0x40000, {0x080000, 0x1c0000, 0x300000, 0x440000}),
    scattered(0x40000, {0x0c0000, 0x200000, 0x340000, 0x480000}),
    scattered(0x40000, {0x100000, 0x240000, 0x380000, 0x4c0000}),
    gfx_region(REGION_TYPE_GFX3, 0x400000), byte_pair(0, 0x100000), byte_pair(0x200000, 0x100000),
    unnamed_image(REGION_TYPE_SOUND1, 0x80000), unnamed_image(REGION_TYPE_SOUND2, 0x80000)));

constexpr auto fghthist_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), word_pair(0, 0x80000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x100000, REGIONFLAG_DISPOSE),
         gfx_region(REGION_TYPE_GFX3, 0x800000), byte_pair(0, 0x200000),
         byte_pair(0x400000, 0x200000), unnamed_image(REGION_TYPE_SOUND1, 0x80000),
         unnamed_image(REGION_TYPE_SOUND2, 0x80000), unnamed_image(REGION_TYPE_PROMS, 0x200)));

// The rows begin with a region of their own, so a list has to complete its program region before
// it joins them. GFX3 is left out, as the two games cut its chips differently.
constexpr auto dragngun_common =
    join(unnamed_image(REGION_TYPE_CPU2, 0x10000), gfx_region(REGION_TYPE_GFX1, 0x20000),
         byte_pair(0, 0x10000), gfx_region(REGION_TYPE_GFX2, 0x100000), rom_load("", 0, 0x80000),
         rom_load("", 0x80000, 0x80000), gfx_region(REGION_TYPE_GFX4, 0x800000),
         four_way(0, 0x100000), four_way(0x400000, 0x100000));

// The quarters of this region are 0x100000 bytes, which is why a chip's four pieces lie that far
// apart.
constexpr auto dragngun_gfx3 = join(gfx_region(REGION_TYPE_GFX3, 0x400000),
                                    scattered(0x40000, {0x000000, 0x100000, 0x200000, 0x300000}),
                                    scattered(0x40000, {0x040000, 0x140000, 0x240000, 0x340000}),
                                    scattered(0x40000, {0x080000, 0x180000, 0x280000, 0x380000}),
                                    scattered(0x40000, {0x0c0000, 0x1c0000, 0x2c0000, 0x3c0000}));

// Eight pieces of each 2 MB chip.
template <u32 Chip>
constexpr auto lockload_gfx3_chip() {
    // A chip owns 0x80000 bytes of each 0x200000-byte quarter and fills them in two rounds. Chip 1
    // goes to 0x80000, 0x280000, 0x480000 and 0x680000, then to 0xc0000 and the same places
    // 0x200000 apart.
    constexpr u32 at = Chip * 0x80000;
    return scattered(0x40000, {at, at + 0x200000, at + 0x400000, at + 0x600000, at + 0x40000,
                               at + 0x240000, at + 0x440000, at + 0x640000});
}

// The second program set loads straight to 0x300000, where dragngun_map shows it, so init_dragngun
// has nothing to move.
constexpr auto dragngun_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x400000), four_way(0, 0x40000), four_way(0x300000, 0x40000),
         dragngun_common, dragngun_gfx3, gfx_region(REGION_TYPE_GFX5, 0x100000),
         stacked_images<0x100000, 12>(), unnamed_image(REGION_TYPE_SOUND3, 0x80000),
         unnamed_image(REGION_TYPE_SOUND1, 0x80000), unnamed_image(REGION_TYPE_SOUND2, 0x80000)));

// The program chips fill 0 to 0x1fffff, and the region is twice as long to leave room for the move
// by init_lockload.
constexpr auto lockload_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x400000), four_way(0, 0x80000), dragngun_common,
         gfx_region(REGION_TYPE_GFX3, 0x800000), lockload_gfx3_chip<0>(), lockload_gfx3_chip<1>(),
         lockload_gfx3_chip<2>(), lockload_gfx3_chip<3>(), gfx_region(REGION_TYPE_GFX5, 0x100000),
         stacked_images<0x100000, 11>(), unnamed_image(REGION_TYPE_SOUND3, 0x80000),
         unnamed_image(REGION_TYPE_SOUND1, 0x100000), unnamed_image(REGION_TYPE_SOUND2, 0x80000)));

constexpr auto tattass_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x100000), word_pair(0, 0x80000),
         unnamed_image(REGION_TYPE_CPU2, 0x10000), gfx_region(REGION_TYPE_GFX1, 0x100000),
         rom_load("", 0, 0x10000), gfx_region(REGION_TYPE_GFX2, 0x100000), rom_load("", 0, 0x10000),
         gfx_region(REGION_TYPE_GFX3, 0x100000), rom_load("", 0, 0x10000),
         gfx_region(REGION_TYPE_GFX4, 0x100000), rom_load("", 0, 0x10000),
         rom_region(REGION_TYPE_SOUND1, 0x200000), stacked_images<0x80000, 4>()));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* data_east = "Data East Corporation";

// This record has a name of its own because the clones in the table are made from it; Fighter's
// History has one for the same reason.
constexpr GameRecord captaven{"captaven",
                              "",
                              "1991",
                              "Captain America (Asia Rev 4)",
                              data_east,
                              construct_captaven,
                              input_ports_captaven,
                              captaven_roms,
                              ORIENT_ROT0,
                              init_captaven};
// Its ports hold starts but no coin, and its board has no other way to take one.
constexpr GameRecord fghthist{"fghthist",
                              "",
                              "1993",
                              "Fighter's History (US)",
                              data_east,
                              construct_fghthist,
                              input_ports_fghthist,
                              fghthist_roms,
                              ORIENT_ROT0 | GAMEFLAG_NOT_WORKING};

// A clone is given its own name and title, and the rest comes from its parent, including the init
// function and its idle loop address.
constexpr GameRecord games[] = {
    captaven,
    clone_of(captaven, "captavne", "Captain America (UK Rev 4)"),
    clone_of(captaven, "captavnu", "Captain America (US Rev 1.9)"),
    clone_of(captaven, "captavnj", "Captain America (Japan Rev 2)"),
    {"dragngun", "", "1993", "Dragon Gun (US)", data_east, construct_dragngun, input_ports_dragngun,
     dragngun_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO, init_dragngun},
    fghthist,
    clone_of(fghthist, "fghthstw", "Fighter's History (World)"),
    {"lockload", "", "1994", "Locked 'N Loaded (US)", data_east, construct_dragngun,
     input_ports_dragngun, lockload_roms, ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO, init_lockload},
    // No row of its map reads a port or hands its 6809 a command.
    {"tattass", "", "1994", "Tattoo Assassins (Prototype)", "Data East Pinball", construct_tattass,
     input_ports_captaven, tattass_roms,
     ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NOT_WORKING},
};

}  // namespace

// A const object at namespace scope is local to its file unless it is declared extern, so the word
// lets other files link to the table.
extern const GameTable deco32_games{games};

}  // namespace vesk
