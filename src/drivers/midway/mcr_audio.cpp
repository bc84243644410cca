// The MCR sound boards. Each is a CPU with its own ROM; the main board hands it commands through
// latches or a PIA's inputs, delivered at the next scheduling point so that the sound CPU never
// sees one in the middle of the main CPU's slice.
//
// - SSIO: a Z80 with four command latches, a reply latch and two AY-3-8910s, left and right,
//   whose channel volumes come from duty-cycle registers on the chips' ports.
// - CSD and SG: a 68000 whose PIA takes a 4-bit command and a strobe and drives a 10-bit DAC.
// - TCS: the same with a 6809.
// - SNT: a 6802 whose two PIAs feed a TMS5220 speech chip.
#include "audio/mixer.h"
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "audio/speech/tms5220.h"
#include "cpu/m6809/m6809.h"
#include "devices/pia6821.h"
#include "drivers/midway/mcr.h"
#include "drivers/williams/williams_sound.h"

namespace vesk {
namespace {

struct {
    u8 ssio_command[4] = {};
    u8 ssio_reply = 0;
    u8 ssio_duty[2][3] = {};
    u16 dac_value = 0;  // 10 bits: the PIA's port A, then bits 6 and 7 of port B
    u8 sg_reply = 0;
    u8 tcs_reply = 0;
    u8 snt_speech_byte = 0;
    u8 snt_strobes = 0;
} sound;

// Which CPU and DAC each board has in this machine; -1 where it has none.
struct Board {
    int cpu = -1;
    int dac = -1;
};
struct {
    Board ssio, csd, sg, tcs, snt;
} boards;

int cpu_tagged(std::string_view tag) {
    for (int cpu = 0; cpu < cpu_count; ++cpu) {
        if (Machine->mdesc->cpus[cpu].tag == tag) return cpu;
    }
    return -1;
}

// A board CPU's reset line, held while `state` is nonzero; a board that is not fitted has none.
void drive_reset_line(int cpu, int state) {
    if (cpu >= 0) cpu_drive_reset_line(cpu, state ? LINE_ASSERT : LINE_CLEAR);
}

void set_irq(int cpu, int line, int state) {
    if (cpu >= 0) cpu_set_irq_line(cpu, line, line_state(state));
}

// --- SSIO ---------------------------------------------------------------------------------------

void set_ssio_volumes() {
    for (int chip = 0; chip < 2; ++chip) {
        for (int channel = 0; channel < 3; ++channel) {
            AY8910_set_volume(chip, channel, ((sound.ssio_duty[chip][channel] ^ 15) * 100) / 15);
        }
    }
}

void ssio_duty_0ab_w(u32, u8 data) {
    sound.ssio_duty[0][0] = data & 0x0f;
    sound.ssio_duty[0][1] = data >> 4;
    set_ssio_volumes();
}
void ssio_duty_0c_w(u32, u8 data) {
    sound.ssio_duty[0][2] = data & 0x0f;
    set_ssio_volumes();
}
void ssio_duty_1ab_w(u32, u8 data) {
    sound.ssio_duty[1][0] = data & 0x0f;
    sound.ssio_duty[1][1] = data >> 4;
    set_ssio_volumes();
}
// Bit 7 mutes the whole machine's sound.
void ssio_duty_1c_w(u32, u8 data) {
    sound.ssio_duty[1][2] = data & 0x0f;
    mixer_set_sound_enable(!bit(data, 7));
    set_ssio_volumes();
}

u8 ssio_command_r(u32 offset) { return wrapped(sound.ssio_command, offset); }
void ssio_reply_w(u32, u8 data) { sound.ssio_reply = data; }

void ssio_command_deliver(int param) { wrapped(sound.ssio_command, u32(param) >> 8) = u8(param); }

void ssio_reset_line_w(int state) {
    if (boards.ssio.cpu < 0) return;
    if (state) {
        cpu_drive_reset_line(boards.ssio.cpu, LINE_ASSERT);
        std::ranges::fill(sound.ssio_command, 0);
        sound.ssio_reply = 0;
    } else {
        cpu_drive_reset_line(boards.ssio.cpu, LINE_CLEAR);
    }
}

// clang-format off
constexpr MapRow<u8> ssio_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,     HANDLER_RAM},
    {0x9000, 0x9003, ssio_command_r,  {}},
    {0xa000, 0xa000, {},              AY8910_select_0_w},
    {0xa001, 0xa001, AY8910_data_0_r, {}},
    {0xa002, 0xa002, {},              AY8910_data_0_w},
    {0xb000, 0xb000, {},              AY8910_select_1_w},
    {0xb001, 0xb001, AY8910_data_1_r, {}},
    {0xb002, 0xb002, {},              AY8910_data_1_w},
    {0xc000, 0xc000, {},              ssio_reply_w},
    {0xe000, 0xe000, HANDLER_NOP,     HANDLER_NOP},
    {0xf000, 0xf000, in_port_5_r,     {}},
};
// clang-format on

constexpr AY8910Interface ssio_ay8910{
    .num = 2,
    .baseclock = 2'000'000,
    .mixing_level = {mixer_level(33, MIXER_PAN_LEFT), mixer_level(33, MIXER_PAN_RIGHT)},
    .portAwrite = {ssio_duty_0ab_w, ssio_duty_1ab_w},
    .portBwrite = {ssio_duty_0c_w, ssio_duty_1c_w}};

// --- The DAC boards: CSD, SG and TCS -------------------------------------------------------------

void write_dac(const Board& board) {
    if (board.dac >= 0) DAC_signed_data_16bit_w(board.dac, u16(sound.dac_value << 6));
}

template <Board& (*Which)()>
void dac_hi_w(u32, u8 data) {
    sound.dac_value = u16((sound.dac_value & 0x003) | data << 2);
    write_dac(Which());
}

template <Board& (*Which)()>
void dac_lo_w(u32, u8 data) {
    sound.dac_value = u16((sound.dac_value & 0x3fc) | data >> 6);
    write_dac(Which());
}

Board& csd_board() { return boards.csd; }
Board& sg_board() { return boards.sg; }
Board& tcs_board() { return boards.tcs; }

void sg_dac_lo_w(u32 offset, u8 data) {
    dac_lo_w<sg_board>(offset, data);
    sound.sg_reply = bits(data, 4, 2);
}

void tcs_dac_lo_w(u32 offset, u8 data) {
    dac_lo_w<tcs_board>(offset, data);
    sound.tcs_reply = bits(data, 4, 2);
}

void csd_irq(int state) { set_irq(boards.csd.cpu, 4, state); }
void sg_irq(int state) { set_irq(boards.sg.cpu, 4, state); }
void tcs_irq(int state) { set_irq(boards.tcs.cpu, M6809_IRQ_LINE, state); }

constexpr Pia6821Interface csd_pia{
    .out_a = dac_hi_w<csd_board>, .out_b = dac_lo_w<csd_board>, .irq_a = csd_irq, .irq_b = csd_irq};
constexpr Pia6821Interface sg_pia{
    .out_a = dac_hi_w<sg_board>, .out_b = sg_dac_lo_w, .irq_a = sg_irq, .irq_b = sg_irq};
constexpr Pia6821Interface tcs_pia{
    .out_a = dac_hi_w<tcs_board>, .out_b = tcs_dac_lo_w, .irq_a = tcs_irq, .irq_b = tcs_irq};

constexpr int csd_pia_number = 0;
constexpr int sg_pia_number = 1;
constexpr int tcs_pia_number = 0;

// clang-format off
constexpr MapRow<u16> csd_map[] = {
    {0x000000, 0x007fff, HANDLER_ROM,                      HANDLER_ROM},
    {0x018000, 0x018007, pia6821_msb_r<csd_pia_number>,    pia6821_msb_w<csd_pia_number>},
    {0x01c000, 0x01cfff, HANDLER_RAM,                      HANDLER_RAM},
};

constexpr MapRow<u16> sg_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                      HANDLER_ROM},
    {0x060000, 0x060007, pia6821_msb_r<sg_pia_number>,     pia6821_msb_w<sg_pia_number>},
    {0x070000, 0x070fff, HANDLER_RAM,                      HANDLER_RAM},
};

constexpr MapRow<u8> tcs_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                  HANDLER_RAM},
    {0x4000, 0x4003, pia6821_r<tcs_pia_number>,    pia6821_w<tcs_pia_number>},
    {0x6000, 0x6003, pia6821_r<tcs_pia_number>,    pia6821_w<tcs_pia_number>},
    {0x8000, 0xffff, HANDLER_ROM,                  HANDLER_ROM},
};
// clang-format on

constexpr DACInterface one_dac{.num = 1, .mixing_level = {100}};
constexpr DACInterface two_dacs{.num = 2, .mixing_level = {75, 75}};

// A command's low bits go on port B, and its strobe on CA1.
void csd_command_deliver(int data) {
    pia6821_set_input_b(csd_pia_number, data & 0x0f);
    pia6821_set_ca1(csd_pia_number, !bit(data, 4));
}
// SG and TCS take the command's bit 0 as the strobe.
template <int Pia>
void shifted_command_deliver(int data) {
    pia6821_set_input_b(Pia, (data >> 1) & 0x0f);
    pia6821_set_ca1(Pia, !bit(data, 0));
}

// --- SNT ----------------------------------------------------------------------------------------

constexpr int snt_command_pia = 0;
constexpr int snt_speech_pia = 1;

void snt_irq(int state) { set_irq(boards.snt.cpu, 0, state); }
void snt_pia0_porta_w(u32, u8) { error_log_printf("Write to AY-8912\n"); }
void snt_speech_byte_w(u32, u8 data) { sound.snt_speech_byte = data; }

// Bit 1 falling writes the byte to the speech chip; bit 0 falling reads its status. Either way the
// chip answers on CA2.
void snt_speech_strobe_w(u32, u8 data) {
    const u8 changed = (data & 3) ^ sound.snt_strobes;
    bool acted = false;
    if (bit(changed, 1) && !bit(data, 1)) {
        tms5220_data_w(0, sound.snt_speech_byte);
        acted = true;
    } else if (bit(changed, 0) && !bit(data, 0)) {
        pia6821_set_input_a(snt_speech_pia, tms5220_status_r());
        acted = true;
    }
    if (acted) {
        pia6821_set_ca2(snt_speech_pia, true);
        pia6821_set_ca2(snt_speech_pia, false);
    }
    sound.snt_strobes = data & 3;
}

constexpr Pia6821Interface snt_pia0{.out_a = snt_pia0_porta_w, .irq_a = snt_irq, .irq_b = snt_irq};
constexpr Pia6821Interface snt_pia1{
    .out_a = snt_speech_byte_w, .out_b = snt_speech_strobe_w, .irq_a = snt_irq, .irq_b = snt_irq};

// clang-format off
constexpr MapRow<u8> snt_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,                 HANDLER_RAM},
    {0x0080, 0x0083, pia6821_r<snt_command_pia>,  pia6821_w<snt_command_pia>},
    {0x0090, 0x0093, pia6821_r<snt_speech_pia>,   pia6821_w<snt_speech_pia>},
    {0xd000, 0xffff, HANDLER_ROM,                 HANDLER_ROM},
};
// clang-format on

constexpr TMS5220Interface snt_tms5220{.baseclock = 640'000,
                                       .mixing_level = mixer_level(60, MIXER_PAN_LEFT)};

void snt_command_deliver(int data) {
    pia6821_set_input_a(snt_command_pia, ~data & 0x0f);
    pia6821_set_cb1(snt_command_pia, !bit(data, 4));
}

constexpr std::pair<std::string_view, McrSoundBoard> board_tags[] = {
    {"ssio", MCR_SSIO}, {"csd", MCR_CSD}, {"sg", MCR_SG}, {"tcs", MCR_TCS}, {"snt", MCR_SNT}};

// --- Machine fragments --------------------------------------------------------------------------

void add_dac_cpu(MachineDescription& md, std::string_view tag, u32 type, int clock,
                 const AddressMap& map) {
    mdesc_add_cpu(md, tag, type | CPU_FLAG_AUDIO, clock)->memory(map);
}

}  // namespace

void mcr_ssio_add(MachineDescription& md) {
    mdesc_add_cpu(md, "ssio", CPU_Z80 | CPU_FLAG_AUDIO, 2'000'000)
        ->memory(ssio_map)
        .vblank_irq(gen_irq0_hold, 26);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ssio", ssio_ay8910);
}

void mcr_csd_add(MachineDescription& md) {
    add_dac_cpu(md, "csd", CPU_M68000, 7'500'000, csd_map);
    mdesc_add_sound(md, "csd", one_dac);
}

void mcr_sg_add(MachineDescription& md) {
    add_dac_cpu(md, "sg", CPU_M68000, 8'000'000, sg_map);
    mdesc_add_sound(md, "sg", one_dac);
}

void mcr_tcs_add(MachineDescription& md) {
    add_dac_cpu(md, "tcs", CPU_M6809, 2'250'000, tcs_map);
    mdesc_add_sound(md, "tcs", one_dac);
}

void mcr_tcs_sg_add(MachineDescription& md) {
    add_dac_cpu(md, "tcs", CPU_M6809, 2'250'000, tcs_map);
    add_dac_cpu(md, "sg", CPU_M68000, 8'000'000, sg_map);
    mdesc_add_sound(md, "tcs", two_dacs);
}

void mcr_snt_add(MachineDescription& md) {
    add_dac_cpu(md, "snt", CPU_M6802, 895'000, snt_map);
    mdesc_add_sound(md, "snt", snt_tms5220);
}

// The DACs are numbered in the order TCS, CSD, SG; the PIAs are configured once a run and reset
// with the machine.
void mcr_sound_board_start(bool williams) {
    start_state("mcr_sound", sound, sound.ssio_command, sound.ssio_reply, sound.ssio_duty,
                sound.dac_value, sound.sg_reply, sound.tcs_reply, sound.snt_speech_byte,
                sound.snt_strobes);
    boards = {};
    u8 fitted = williams ? MCR_WILLIAMS : 0;
    for (const auto& [tag, board] : board_tags) {
        if (cpu_tagged(tag) >= 0) fitted |= board;
    }
    mcr.sound_boards = fitted;
    int dac = 0;
    if (fitted & MCR_SSIO) boards.ssio.cpu = cpu_tagged("ssio");
    if (fitted & MCR_TCS) {
        boards.tcs = {cpu_tagged("tcs"), dac++};
        pia6821_configure(tcs_pia_number, PIA_ALTERNATE_ORDERING, tcs_pia);
    }
    if (fitted & MCR_CSD) {
        boards.csd = {cpu_tagged("csd"), dac++};
        pia6821_configure(csd_pia_number, PIA_ALTERNATE_ORDERING, csd_pia);
    }
    if (fitted & MCR_SG) {
        boards.sg = {cpu_tagged("sg"), dac++};
        pia6821_configure(sg_pia_number, PIA_ALTERNATE_ORDERING, sg_pia);
    }
    if (fitted & MCR_SNT) {
        boards.snt.cpu = cpu_tagged("snt");
        pia6821_configure(snt_command_pia, PIA_STANDARD_ORDERING, snt_pia0);
        pia6821_configure(snt_speech_pia, PIA_STANDARD_ORDERING, snt_pia1);
    }
    if (fitted & MCR_WILLIAMS) williams_cvsd_board_init(cpu_count - 1, 0);
}

void mcr_sound_board_reset() {
    ssio_reset_line_w(1);
    ssio_reset_line_w(0);
    for (const auto reset_line_w :
         {tcs_reset_line_w, csd_reset_line_w, sg_reset_line_w, snt_reset_line_w}) {
        reset_line_w(1);
        reset_line_w(0);
    }
    if (mcr.sound_boards & MCR_WILLIAMS) {
        williams_cvsd_board_reset_w(1);
        williams_cvsd_board_reset_w(0);
    }
    pia6821_reset_all();
}

void ssio_command_w(u32 offset, u8 data) {
    timer_fire_once(0, int((offset & 3) << 8 | data), ssio_command_deliver);
}
u8 ssio_reply_r(u32) { return sound.ssio_reply; }
void csd_command_w(u32, u8 data) { timer_fire_once(0, data, csd_command_deliver); }
void sg_command_w(u32, u8 data) {
    timer_fire_once(0, data, shifted_command_deliver<sg_pia_number>);
}
u8 sg_reply_r(u32) { return sound.sg_reply; }
void tcs_command_w(u32, u8 data) {
    timer_fire_once(0, data, shifted_command_deliver<tcs_pia_number>);
}
u8 tcs_reply_r(u32) { return sound.tcs_reply; }
void snt_command_w(u32, u8 data) { timer_fire_once(0, data, snt_command_deliver); }

void csd_reset_line_w(int state) { drive_reset_line(boards.csd.cpu, state); }
void sg_reset_line_w(int state) { drive_reset_line(boards.sg.cpu, state); }
void tcs_reset_line_w(int state) { drive_reset_line(boards.tcs.cpu, state); }
void snt_reset_line_w(int state) { drive_reset_line(boards.snt.cpu, state); }

}  // namespace vesk
