/*
 * Puts together the sound half of a board: a TMPZ84C011 whose parallel ports read the command
 * latch, bank the ROM and feed two DACs, with a YM3812 on its bus. mdesc_add_sound_board describes
 * it while the machine is being built. sound_board_start belongs to machine start, where it writes
 * zero to every parallel port and so selects ROM bank 0, sets both DACs to 0 and clears the latch.
 */
#include "drivers/nichibutsu/mahjong/tmpz84c011.h"

#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"

namespace vesk {
namespace {

u8 sound_input(u32 port) { return port == PIO_D ? sound_latch_r(0) : 0xff; }

void sound_output(u32 port, u8 data) {
    switch (port) {
    case PIO_A: sound_rom_bank_w(0, data); break;
    case PIO_B: DAC_level_w(1, data); break;
    case PIO_C: DAC_level_w(0, data); break;
    case PIO_E:
        if (!bit(data, 0)) sound_latch_clear(1);
        break;
    }
}

constexpr ParallelWiring sound_wiring{sound_input, sound_output};

template <int Ctc>
using SoundCpu = Tmpz84c011<sound_wiring, Ctc>;

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,   HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, {}},
};

template <int Ctc>
constexpr auto sound_ports = amend_map(SoundCpu<Ctc>::ports, {
    {0x80, 0x80, {}, YM3812_select_0_w},
    {0x81, 0x81, {}, YM3812_data_0_w},
});
// clang-format on

constexpr YM3812Interface sound_ym3812{.baseclock = 4'000'000, .mixing_level = {35}};
constexpr DACInterface sound_dacs{.num = 2, .mixing_level = {50, 75}};

}  // namespace

template <int Ctc>
void mdesc_add_sound_board(MachineDescription& md) {
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'000'000)
        ->memory(sound_map)
        .ports(sound_ports<Ctc>)
        .configuration(&SoundCpu<Ctc>::daisy_chain);
    mdesc_add_sound(md, "", sound_ym3812);
    mdesc_add_sound(md, "", sound_dacs);
}

template <int Ctc>
void sound_board_start() {
    SoundCpu<Ctc>::start();
}

// The template bodies are in this source file, so other files can link only to the CTC numbers
// instantiated here.
template void mdesc_add_sound_board<0>(MachineDescription& md);
template void mdesc_add_sound_board<1>(MachineDescription& md);
template void sound_board_start<0>();
template void sound_board_start<1>();

}  // namespace vesk
