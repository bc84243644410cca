// Capcom's CPS-2: the CPS-1's 68000, register file and graphics RAM with the second generation of
// its video (objects of their own with a priority against the tile layers, another brightness
// scale, graphics ROMs in another order), the QSound sound CPU, a 64 x 16-bit serial EEPROM in
// place of switches, and all inputs read as three words.
#include <string_view>

#include "cpu/z80/z80.h"
#include "drivers/capcom/cps1.h"
#include "drivers/capcom/cps_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// One map ties the 68000 to the video, input and EEPROM handlers, and one machine function adds
// that CPU, then the shared CPS screen and QSound parts, which all the games here use with the
// same ports and ROM list. Settings travel over a serial line: the program clocks bits out through
// the EEPROM port and reads the answer in bit 0 of the third input word, where it replaces the
// unused input bit. The game table varies names and flags alone, and one handler looks at the
// running game's name.
u16 cps2_input2_r(u32, u16) { return u16((input_port_read(2) & ~1u) | (eeprom_read_bit() & 1)); }

// The name is compared as text, since comparing two char pointers would compare addresses. The two
// answers differ in bits 14 and 15 alone: both are set in 0xe021 and clear in 0x2021.
u16 cps2_volume_status_r(u32, u16) {
    return std::string_view(Machine->game->name) == "ssf2tb" ? 0x2021 : 0xe021;
}

u16 cps2_unknown_r(u32, u16) { return 0xffff; }

// The EEPROM's lines in the high byte; coin counter and lockouts in the low one.
void cps2_eeprom_port_w(u32, u16 data, u16 mem_mask) {
    // The halves exclude each other: a write that touches the high byte drives the EEPROM and
    // returns, so a full-word write leaves the coin outputs alone. Those change on a write to the
    // low byte only.
    if (accessing_high_byte(mem_mask)) {
        // The data bit is set before the clock because a serial EEPROM takes its input on the
        // rising clock edge. With 0x3000 the bit is already 1 when the clock goes up; in the other
        // order the device would take in the previous bit.
        eeprom_write_bit(bit(data, 12));
        eeprom_set_clock_line(bit(data, 13) ? LINE_ASSERT : LINE_CLEAR);
        eeprom_set_reset_line(bit(data, 14));
        return;
    }
    // One counter serves the board, but there are four lockouts, on bits 4 to 7. They are
    // inverted: a low byte of 0x10 opens slot 0 and locks slots 1 to 3.
    coin_counter_update(0, bit(data, 0));
    for (u32 slot = 0; slot < 4; ++slot) coin_lockout_set(slot, !bit(data, int(slot) + 4));
}

// clang-format off
constexpr MapRow<u16> cps2_map[] = {
    {0x000000, 0x3fffff, HANDLER_ROM,          HANDLER_NOP},
    {0x400000, 0x40000b, HANDLER_RAM,          {HANDLER_RAM, &cps2_object_registers}},
    {0x618000, 0x619fff, cps_qsound_ram_a_r,   cps_qsound_ram_a_w},
    {0x660000, 0x663fff, HANDLER_RAM,          HANDLER_RAM},
    {0x664000, 0x664001, HANDLER_RAM,          HANDLER_RAM},
    {0x700000, 0x701fff, {},                   cps2_object_ram_a_w},
    {0x708000, 0x70ffff, cps2_object_ram_b_r,  cps2_object_ram_b_w},
    {0x800100, 0x8001ff, cps_register_r,       cps_register_w},
    {0x804000, 0x804001, in_port_word_r<0>,    {}},
    {0x804010, 0x804011, in_port_word_r<1>,    {}},
    {0x804020, 0x804021, cps2_input2_r,        {}},
    {0x804030, 0x804031, cps2_volume_status_r, {}},
    {0x804040, 0x804041, {},                   cps2_eeprom_port_w},
    {0x8040a0, 0x8040a1, {},                   HANDLER_NOP},
    {0x8040b0, 0x8040b3, cps2_unknown_r,       {}},
    {0x8040e0, 0x8040e1, {},                   cps2_object_bank_w},
    {0x804100, 0x8041ff, cps_register_r,       cps_register_w},
    {0x900000, 0x92ffff, HANDLER_RAM,          {cps_video_ram_w, &cps_video_ram}},
    {0xff0000, 0xffffff, HANDLER_RAM,          HANDLER_RAM},
};
// clang-format on

void cps2_machine(MachineDescription& md) {
    // The 68000 is added before add_qsound_sound brings the Z80, which keeps the order of main CPU
    // first and sound CPU second that the CPS-1 machines have.
    mdesc_add_cpu(md, "main", CPU_M68000, 11'800'000)->memory(cps2_map).vblank_irq(gen_irq2_hold);
    mdesc_set_timing(md, 59.633331f, 400);
    construct_cps_board(md, cps2_video_start);
    // The flag is added after construct_cps_board, which assigns video_flags outright and would
    // wipe out anything set earlier.
    md.video_flags |= VIDEO_DRAW_AT_VBLANK_END;
    // The Z80 has the same map and the same 250 Hz interrupt as on the CPS-1 boards, but runs at 8
    // MHz instead of 6.
    add_qsound_sound(md, 8'000'000);
    // This must describe the same device that cps2_eeprom_port_w and cps2_input2_r drive bit by
    // bit: 64 words of 16 bits, with six address bits.
    md.nvram_fn = eeprom_nvram_handler<cps_eeprom_64x16>;
}

// --- The inputs ---------------------------------------------------------------------------------

constexpr auto cps2_ports = join(
    port(cps_player_controls(1, 0), cps_player_controls(2, 8)),
    port(cps_kick_buttons(1, {0x0001, 0x0002, 0x0004}), cps_kick_buttons(2, {0x0010, 0x0020}),
         active_low(0xffc8, IPT_UNUSED)),
    port(active_low(0x0001, IPT_UNUSED), service_switch(0x0002), active_low(0x0004, IPT_SERVICE1),
         active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
         active_low(0x1000, IPT_COIN1), active_low(0x2000, IPT_COIN2),
         active_low(0x4000, IPT_BUTTON6 | ipf_player(2)), active_low(0x8cf8, IPT_UNUSED)));

// --- The ROMs -----------------------------------------------------------------------------------

// The program is encrypted in a way not known here, so the board asks for the plain image. The
// graphics are two banks of 8 MB, each of four ROMs that give two bytes in eight.
constexpr RomRows<16> cps2_rom_list() {
    RomRows<16> rows;
    // 4 MB fills the map's program range, 0x000000 to 0x3fffff, exactly.
    rows.append(rom_region(REGION_TYPE_CPU1, 0x400000));
    rows.append(rom_load("cpu1-plain.bin", 0, 0x400000));
    rows.append(rom_region(REGION_TYPE_GFX1, 0x1000000));
    // Two passes, at 0 and 0x800000. Each places four ROMs of 0x200000, which together fill the 8
    // MB bank.
    for (u32 bank = 0; bank < 0x1000000; bank += 0x800000) {
        rows.append(rom_interleaved(bank, 0x200000, {"", "", "", ""}, 2));
    }
    // This has to keep the form of the CPS-1's QSound layout, since the reset hook and
    // qsound_bank_w are shared and count banks from 0x10000. The ROM holds 0x48000 bytes: 0x8000
    // fixed, then 0x40000 as 16 banks of 16 KB.
    rows.append(rom_region(REGION_TYPE_CPU2, 0x50000));
    rows.append(rom_load("", 0, 0x8000));
    rows.append(rom_continue(0x10000, 0x40000));
    rows.append(rom_region(REGION_TYPE_SOUND1, 0x400000, REGIONFLAG_SOUND_ONLY));
    rows.append(rom_load("", 0, 0x400000));
    rows = unnamed(rows);
    // The name is set once more after unnamed has gone over the whole list. Index 1 is the load
    // right behind the first region row, so a row put in before it would move the name to the
    // wrong entry.
    rows[1].name = "cpu1-plain.bin";
    return rows;
}

// All the records below share this one list, so a change of size or order here reaches every CPS-2
// game.
constexpr auto cps2_roms = cps2_rom_list();

// --- The games ----------------------------------------------------------------------------------

constexpr u32 upright = ORIENT_ROT270;
// Joined to an orientation with a bitwise or where both apply, as for dimahoo. Used alone, it
// leaves out any mention of rotation.
constexpr u32 not_working = GAMEFLAG_NOT_WORKING;

// Unlike the CPS-1 games, which choose a machine, ports and ROMs through a Setup, these differ in
// name and flags alone.
constexpr GameRecord game(const char* name, u32 flags = ORIENT_ROT0) {
    return {name,         "",         "????",    name,  "Capcom",
            cps2_machine, cps2_ports, cps2_roms, flags, cps2_gfx_convert};
}

// The flags are handed over each time, as ORIENT_ROT0 when the caller gives none, so a row does
// not rely on its parent's. That is why the clones of g19xx name upright again and the working
// state is stated clone by clone.
constexpr GameRecord clone(const GameRecord& parent, const char* name, u32 flags = ORIENT_ROT0) {
    return clone_of(parent, name, name, {.flags = flags});
}

// These are constants because the table uses each both as an entry and as the source of its
// clones.
constexpr GameRecord g19xx = game("19xx", upright);
constexpr GameRecord armwar = game("armwar");
constexpr GameRecord avsp = game("avsp");
constexpr GameRecord batcirj = game("batcirj");
constexpr GameRecord csclubj = game("csclubj");
constexpr GameRecord cybots = game("cybots", not_working);
constexpr GameRecord ddtod = game("ddtod");
constexpr GameRecord ddsom = game("ddsom");
constexpr GameRecord dimahoo = game("dimahoo", upright | not_working);
constexpr GameRecord dstlk = game("dstlk");
constexpr GameRecord ecofghtr = game("ecofghtr");
constexpr GameRecord mmatrix = game("mmatrix", not_working);
constexpr GameRecord msh = game("msh");
constexpr GameRecord mshvsf = game("mshvsf");
constexpr GameRecord mvsc = game("mvsc");
constexpr GameRecord nwarr = game("nwarr", not_working);
constexpr GameRecord ringdest = game("ringdest");
constexpr GameRecord sfa = game("sfa");
constexpr GameRecord sfa2 = game("sfa2");
constexpr GameRecord sfa3 = game("sfa3");
constexpr GameRecord sgemf = game("sgemf", not_working);
constexpr GameRecord spf2t = game("spf2t", not_working);
constexpr GameRecord ssf2 = game("ssf2");
constexpr GameRecord vsav = game("vsav");
constexpr GameRecord xmcota = game("xmcota");
constexpr GameRecord xmvsf = game("xmvsf");

// Each clone stands after its parent. The short names are more than labels: cps2_volume_status_r
// compares the running game's name with "ssf2tb", so renaming that row means changing the handler
// with it.
constexpr GameRecord games[] = {
    game("1944j", upright | not_working),
    g19xx,
    clone(g19xx, "19xxj", upright | not_working),
    clone(g19xx, "19xxjr1", upright | not_working),
    clone(g19xx, "19xxh", upright),
    armwar,
    clone(armwar, "armwaru"),
    clone(armwar, "pgear"),
    clone(armwar, "pgearr1"),
    clone(armwar, "armwara", not_working),
    avsp,
    clone(avsp, "avspu"),
    clone(avsp, "avspj"),
    clone(avsp, "avspa", not_working),
    batcirj,
    clone(batcirj, "batcira", not_working),
    csclubj,
    clone(csclubj, "cscluba"),
    cybots,
    clone(cybots, "cybotsj"),
    ddtod,
    clone(ddtod, "ddtodu"),
    clone(ddtod, "ddtodur1"),
    clone(ddtod, "ddtodj"),
    clone(ddtod, "ddtoda", not_working),
    clone(ddtod, "ddtodh", not_working),
    ddsom,
    clone(ddsom, "ddsomu", not_working),
    clone(ddsom, "ddsomur1"),
    clone(ddsom, "ddsomj", not_working),
    clone(ddsom, "ddsomjr1"),
    clone(ddsom, "ddsoma", not_working),
    dimahoo,
    clone(dimahoo, "gmahou", upright | not_working),
    dstlk,
    clone(dstlk, "dstlku"),
    clone(dstlk, "dstlkur1"),
    clone(dstlk, "dstlka"),
    clone(dstlk, "vampj"),
    clone(dstlk, "vampja"),
    clone(dstlk, "vampjr1"),
    ecofghtr,
    clone(ecofghtr, "uecology", not_working),
    game("gwingj", not_working),
    mmatrix,
    clone(mmatrix, "mmatrixj", not_working),
    msh,
    clone(msh, "mshj"),
    clone(msh, "msha"),
    clone(msh, "mshh"),
    mshvsf,
    clone(mshvsf, "mshvsfj"),
    clone(mshvsf, "mshvsfj1"),
    clone(mshvsf, "mshvsfh", not_working),
    clone(mshvsf, "mshvsfa", not_working),
    clone(mshvsf, "mshvsfa1", not_working),
    mvsc,
    clone(mvsc, "mvscj"),
    clone(mvsc, "mvscjr1"),
    clone(mvsc, "mvsca"),
    clone(mvsc, "mvsch", not_working),
    nwarr,
    clone(nwarr, "nwarrh", not_working),
    clone(nwarr, "vhuntj", not_working),
    clone(nwarr, "vhuntjr1", not_working),
    game("progear", not_working),
    game("qndream"),
    ringdest,
    clone(ringdest, "smbomb"),
    clone(ringdest, "smbombr1"),
    game("rckmanj", not_working),
    game("rckman2j"),
    sfa,
    clone(sfa, "sfar1", not_working),
    clone(sfa, "sfar2"),
    clone(sfa, "sfau"),
    clone(sfa, "sfzj"),
    clone(sfa, "sfzjr1"),
    clone(sfa, "sfzjr2"),
    clone(sfa, "sfzh", not_working),
    sfa2,
    clone(sfa2, "sfz2j"),
    clone(sfa2, "sfz2a"),
    clone(sfa2, "sfz2aj"),
    clone(sfa2, "sfz2ah", not_working),
    sfa3,
    clone(sfa3, "sfa3r1"),
    clone(sfa3, "sfz3j"),
    clone(sfa3, "sfz3jr1"),
    clone(sfa3, "sfz3a"),
    sgemf,
    clone(sgemf, "pfghtj", not_working),
    clone(sgemf, "sgemfa", not_working),
    clone(sgemf, "sgemfh", not_working),
    spf2t,
    clone(spf2t, "spf2xj"),
    ssf2,
    clone(ssf2, "ssf2a", not_working),
    clone(ssf2, "ssf2ar1", not_working),
    clone(ssf2, "ssf2j"),
    clone(ssf2, "ssf2jr1"),
    clone(ssf2, "ssf2jr2"),
    clone(ssf2, "ssf2tb", not_working),
    clone(ssf2, "ssf2tbj", not_working),
    clone(ssf2, "ssf2t"),
    clone(ssf2, "ssf2ta"),
    clone(ssf2, "ssf2tu"),
    clone(ssf2, "ssf2xj"),
    game("vhunt2", not_working),
    vsav,
    clone(vsav, "vsavu"),
    clone(vsav, "vsavj"),
    clone(vsav, "vsava"),
    clone(vsav, "vsavh", not_working),
    game("vsav2"),
    xmcota,
    clone(xmcota, "xmcotau"),
    clone(xmcota, "xmcotah", not_working),
    clone(xmcota, "xmcotaj"),
    clone(xmcota, "xmcotaj1"),
    clone(xmcota, "xmcotajr"),
    xmvsf,
    clone(xmvsf, "xmvsfu"),
    clone(xmvsf, "xmvsfj", not_working),
    clone(xmvsf, "xmvsfa", not_working),
    clone(xmvsf, "xmvsfh", not_working),
    game("choko", not_working),
    game("mpangj", not_working),
    game("puzloop2", not_working),
};

}  // namespace

// The array above is private to this unit; extern gives the table the outside linkage that a const
// object would lack by default.
extern const GameTable cps2_games{games};

}  // namespace vesk
