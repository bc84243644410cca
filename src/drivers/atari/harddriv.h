// What the parts of the Hard Drivin' boards share: which CPU is which, the pixel format, the
// 68010's interrupt sources that the other processors raise, and each part's handlers.
#pragma once

#include "base/types.h"
#include "core/memory_map.h"

namespace vesk {

struct Bitmap;
struct Rectangle;
struct Tms34010Config;

// Found at each reset from the CPUs' types; -1 for a processor the board lacks.
struct HarddrivWiring {
    int gsp = -1;
    int msp = -1;
    int adsp = -1;
    int jsa = -1;
    // 0 on the cockpit boards, whose GSP scans 16 pixels from each 32-bit word of video RAM.
    int multisync = 0;
};

extern HarddrivWiring harddriv;

// --- The main board -----------------------------------------------------------------------------

void hd68k_update_interrupts();
void hdgsp_irq_gen(int state);
void hdmsp_irq_gen(int state);
void hd68k_set_adsp_irq(int state);
int hd68k_adsp_irq_state();

// --- The GSP and MSP ----------------------------------------------------------------------------

extern const Tms34010Config hdgsp_config;
extern const Tms34010Config hdmsp_config;
extern const AddressMap hdgsp_standard_map;
extern const AddressMap hdgsp_multisync_map;
extern const AddressMap hdmsp_map;

bool harddriv_video_start();
void harddriv_video_eof();
void harddriv_video_update(Bitmap* bitmap, const Rectangle* clip);
void harddriv_video_reset();  // at machine reset: the banks and the remembered display control

void hdgsp_vram_1bpp_w(u32 offset, u16 data, u16 mem_mask);
void hdgsp_install_speedups(u32 idle_pc);
void hdmsp_install_speedups();

// --- The ADSP and DS III boards, and Race Drivin's DSK board -------------------------------------

extern const AddressMap hdadsp_map;
extern const AddressMap hdds3_map;

void hdadsp_start();  // once in a run
void hdadsp_reset();  // at machine reset: halted, latch B set, bank 0

void hdadsp_install_windows();
void hdds3_install_windows();
void hdadsp_install_speedups(u32 transform_pc);
void hddsk_install();

}  // namespace vesk
