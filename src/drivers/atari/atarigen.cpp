// The Atari Games boards' CPU services: interrupt states, the scanline interrupt and callback
// chain, and the latches to and from the sound board's 6502.
#include "drivers/atari/atarigen.h"

#include <vector>

#include "audio/sound_system.h"
#include "audio/type_volume.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// A command makes the scheduler switch CPUs this often, this many times, so that the 6502's NMI
// handler runs soon after the command lands.
constexpr double burst_period = 50e-6;
// With the 50 microsecond period, one command speeds up the switching for 1 millisecond.
constexpr int burst_steps = 20;

// One set of state for whichever board is running. Part of it is saved by atarisvc_start, while
// the callbacks, the speed-up addresses and the timer pointers are set again for each run.
struct {
    int scanline_int_state = 0;
    int sound_int_state = 0;
    int video_int_state = 0;

    // -1 until atarisvc_sound_io_reset names the 6502. The functions that drive its lines test for
    // that first, so a board without one can still use the rest.
    int sound_cpu = -1;
    u8 cpu_to_sound = 0;
    u8 sound_to_cpu = 0;
    // Set when a byte lands in the latch and cleared when the other side reads it. The byte itself
    // stays, so a second read returns the same value.
    int cpu_to_sound_ready = 0;
    int sound_to_cpu_ready = 0;
    // This and the YM2151's state share the 6502's one IRQ line, and each source is acknowledged
    // on its own.
    u8 timed_int_state = 0;
    u8 ym2151_int_state = 0;
    int burst_left = 0;

    int scanlines_per_callback = 0;
    // The number of scanlines in a whole frame, blanked ones included; the chain stops before it.
    int last_scanline = 0;

    // Set by the reset and the init function, not by the program: they stay out of states.
    AtariInterruptUpdate update = nullptr;
    AtariScanlineCallback scanline_callback = nullptr;
    int speedup_cpu = -1;
    u16 speedup_location_1 = 0;
    u16 speedup_location_2 = 0;
    u16 speedup_loop_address = 0;

    // The timers are made once in atarisvc_start and afterwards only armed or disarmed, so a reset
    // cannot leave two of a kind running.
    Timer* scanline_timer = nullptr;
    Timer* frame_timer = nullptr;
    Timer* chain_timer = nullptr;
    Timer* burst_timer = nullptr;

    u8 eeprom_unlocked = 0;
    // The last value written to each register, which partial writes merge into and vc_r returns.
    std::array<u16, 32> vc_registers{};
    AtariVideoControlState vc;
    // The RAM whose register values are applied again at the top of each frame, or null when the
    // board has none.
    MappedRam<u16>* vc_replay = nullptr;
    Timer* replay_timer = nullptr;
    Timer* hblank_timer = nullptr;  // lets the main CPU go on at the horizontal blank
} svc;

double frame_period() { return 1.0 / Machine->mdesc->frame_rate; }

void release_cpu(int cpu) { cpu_drive_halt_line(cpu, LINE_CLEAR); }

void scanline_int_fired(int) { atarisvc_scanline_int_raise(); }

// One step of the chain of calls every Nth scanline. A loaded state may hold any step and
// scanline: the chain goes on only within the frame.
void chain_step(int scanline) {
    // There is no callback before the first atarisvc_scanline_timer_reset.
    if (!svc.scanline_callback) return;
    svc.scanline_callback(scanline);
    const int step = svc.scanlines_per_callback;
    // A step of 0 ends the chain after its first call, as it would otherwise arm the timer with no
    // delay on the same scanline for ever. The upper limit guards the step that a loaded state may
    // bring.
    if (step <= 0 || step > 0x10000 || scanline < 0 || scanline >= svc.last_scanline) return;
    const int next = scanline + step;
    // The next scanline travels as the timer's parameter, so the chain keeps no counter. With a
    // step of 8 the calls are for 0, 8, 16 and so on, ending with the last multiple below
    // last_scanline.
    if (next < svc.last_scanline) timer_arm(svc.chain_timer, step * cpu_scanline_period(), next);
}

// Once a frame, as the beam passes the bottom of the screen: scanline 0 comes when the vertical
// blank is over.
void frame_step(int) {
    // The chain is armed afresh from 0 each frame, so an error in its timing cannot build up from
    // one frame to the next. The frame timer then arms itself for the next pass.
    timer_arm(svc.chain_timer, Machine->mdesc->vblank_duration * 1e-6, 0);
    timer_arm(svc.frame_timer, cpu_time_until_scanline(Machine->mdesc->screen_height));
}

void burst_step(int) {
    // The timer is periodic and must be stopped here when the count runs out.
    if (--svc.burst_left <= 0) timer_set_enabled(svc.burst_timer, false);
}

// The line stays asserted while either source is active, so acknowledging the timed interrupt does
// not drop one that the YM2151 still holds.
void update_6502_irq() {
    if (svc.sound_cpu < 0) return;
    cpu_set_irq_line(svc.sound_cpu, 0, line_state(svc.timed_int_state || svc.ym2151_int_state));
}

// Runs from a timer, after post_command. A command that the 6502 has not read yet is logged and
// then overwritten. The NMI line stays asserted until atarisvc_6502_sound_r reads the latch, and
// each new command restarts the full count of the burst.
void deliver_command(int data) {
    if (svc.cpu_to_sound_ready) error_log_printf("Missed command from 68010\n");
    svc.cpu_to_sound = u8(data);
    svc.cpu_to_sound_ready = 1;
    if (svc.sound_cpu >= 0) cpu_set_irq_line(svc.sound_cpu, NMI_LINE, LINE_ASSERT);
    svc.burst_left = burst_steps;
    timer_arm(svc.burst_timer, burst_period, 0, burst_period);
}

// The way back: the 6502's byte is latched and the main CPU's sound interrupt raised. An unread
// response is overwritten, as with commands.
void deliver_response(int data) {
    if (svc.sound_to_cpu_ready) error_log_printf("Missed result from 6502\n");
    svc.sound_to_cpu = u8(data);
    svc.sound_to_cpu_ready = 1;
    atarisvc_sound_int_raise();
}

// The byte goes through a timer of zero delay rather than straight into the latch, so that the
// scheduler brings the CPUs to the same moment before the other side sees it.
void post_command(u8 data) { timer_fire_once(0, data, deliver_command); }

// Clears the ready flag and the interrupt but leaves the byte, which the callers return
// afterwards.
void take_response() {
    svc.sound_to_cpu_ready = 0;
    svc.sound_int_state = 0;
    atarisvc_update_interrupts();
}

// Parameter 0 also resets the 6502.
void sound_reset_landed(int response_only) {
    // The halt is released before the reset pulse, so that a 6502 that had been halted runs again
    // from its reset vector.
    if (!response_only && svc.sound_cpu >= 0) {
        cpu_drive_halt_line(svc.sound_cpu, LINE_CLEAR);
        cpu_drive_reset_line(svc.sound_cpu, LINE_PULSE);
    }
    // A response from before the reset is forgotten together with its interrupt.
    svc.sound_to_cpu_ready = 0;
    svc.sound_int_state = 0;
    atarisvc_update_interrupts();
}

// --- The idle-loop speed-up ---------------------------------------------------------------------

u8 speedup_memory(u32 address) {
    // Reads the bytes of the CPU's region directly. Going through the memory map would call
    // speedup_r again for the location it watches. The mask wraps an address such as 0xffff + 1 to
    // 0.
    return wrapped(region_bytes(REGION_TYPE_CPU1 + svc.speedup_cpu), address & 0xffff);
}

// A 6502 instruction with an absolute address holds it after the opcode, low byte first: the bytes
// AD 34 02 give 0x0234.
u16 speedup_operand(u16 address) {
    return u16(speedup_memory(address + 1u) | speedup_memory(address + 2u) << 8);
}

// Where the loop instruction at `address` and the one after it read: two neighbouring bytes.
u16 speedup_location(u16 address) {
    // The instructions are three bytes long, so the second one's operand is found from address +
    // 3. It should name the byte after the first one's; a mismatch is logged and the location used
    // all the same.
    const u16 location = speedup_operand(address);
    if (speedup_operand(u16(address + 3)) != u16(location + 1)) {
        error_log_printf("Error: address %04X does not point to a speedup location!", address);
    }
    return location;
}

// Takes the place of the plain read of the second location and returns the same byte, so the
// program sees no difference.
u8 speedup_r(u32) {
    const u16 second = svc.speedup_location_2;
    const u8 value = speedup_memory(second);
    // The CPU is put to sleep only if the read comes from the idle loop itself and both pairs of
    // neighbouring bytes are equal, which means the loop has nothing to do. A read from elsewhere,
    // or a pair that differs, just gets the value.
    if (activecpu_get_reg(REG_PREVIOUSPC) == svc.speedup_loop_address &&
        speedup_memory(svc.speedup_location_1) == speedup_memory(svc.speedup_location_1 + 1u) &&
        value == speedup_memory(second + 1u)) {
        cpu_spinuntil_int();
    }
    return value;
}

void replay_due(int);

// A scroll register sets 9 bits, to which the playfields' x scrolls add at most 7: a loaded state
// may hold any number, which the replay at each frame would hand to the managers.
void video_control_after_load() {
    AtariVideoControlState& vc = svc.vc;
    for (int* scroll : {&vc.pf0_xscroll_raw, &vc.pf0_yscroll, &vc.pf1_xscroll_raw, &vc.pf1_yscroll,
                        &vc.mo_xscroll, &vc.mo_yscroll}) {
        *scroll &= 0x1ff;
    }
    // The largest sum is 0x1ff + 7 = 518, which needs a tenth bit.
    vc.pf0_xscroll &= 0x3ff;
    vc.pf1_xscroll &= 0x3ff;
    vc.rowscroll_enable &= 1;
    vc.palette_bank &= 1;
}

}  // namespace

void atarisvc_start() {
    // No game inherits the factory table of the one before: those that have one set it in their
    // init, which comes after this.
    atarisvc_eeprom_default = {};
    // The names and the list of fields make up the saved state's format. The callbacks and the
    // speed-up addresses are left out because they are set by code in each run.
    start_state("atarigen", svc, svc.scanline_int_state, svc.sound_int_state, svc.video_int_state,
                svc.sound_cpu, svc.cpu_to_sound, svc.sound_to_cpu, svc.cpu_to_sound_ready,
                svc.sound_to_cpu_ready, svc.timed_int_state, svc.ym2151_int_state, svc.burst_left,
                svc.scanlines_per_callback, svc.last_scanline);
    // The video controller's registers and what they latched: the program writes some of them
    // once, and a new run that loads a state must find them as the saving run had them.
    AtariVideoControlState& vc = svc.vc;
    start_state("atarivc", vc, svc.vc_registers, vc.latch1, vc.latch2, vc.rowscroll_enable,
                vc.palette_bank, vc.pf0_xscroll, vc.pf0_xscroll_raw, vc.pf0_yscroll, vc.pf1_xscroll,
                vc.pf1_xscroll_raw, vc.pf1_yscroll, vc.mo_xscroll, vc.mo_yscroll);
    // Brings the loaded scrolls and flags back into range before the next frame's replay uses
    // them.
    ss_register_postload_func(video_control_after_load);
    svc.scanline_timer = board_timer("atarigen", "scanline", scanline_int_fired);
    svc.frame_timer = board_timer("atarigen", "frame", frame_step);
    svc.chain_timer = board_timer("atarigen", "chain", chain_step);
    svc.burst_timer = board_timer("atarigen", "burst", burst_step);
    svc.replay_timer = board_timer("atarigen", "replay", replay_due);
    // A state saved while the main CPU waits for the blank holds the wait, so it holds its end.
    svc.hblank_timer = board_timer("atarigen", "hblank", release_cpu);
}

// --- The main CPU's interrupts ------------------------------------------------------------------

int atarisvc_scanline_int_state() { return svc.scanline_int_state; }
int atarisvc_sound_int_state() { return svc.sound_int_state; }
int atarisvc_video_int_state() { return svc.video_int_state; }

// The timers were made at the start of the run: a reset only disarms the scanline interrupt.
void atarisvc_interrupt_reset(AtariInterruptUpdate update) {
    // Later calls of atarisvc_update_interrupts go to this function. The states are cleared
    // without calling it, so a reset by itself does not touch the CPU's line.
    svc.update = update;
    svc.scanline_int_state = svc.sound_int_state = svc.video_int_state = 0;
    timer_set_enabled(svc.scanline_timer, false);
}

void atarisvc_update_interrupts() {
    // Before the first reset there is no callback, and a raised state is only remembered.
    if (svc.update) svc.update();
}

// Level 0 or below clears the line; anything above 7, the 68000's highest level, is taken as 7.
void atarisvc_main_irq_level(int level) {
    if (level > 0) {
        cpu_set_irq_line(0, std::min(level, 7), LINE_ASSERT);
    } else {
        cpu_set_irq_line(0, 7, LINE_CLEAR);
    }
}

// Fires when the beam next reaches the scanline and then once every frame until it is armed anew
// or disarmed.
void atarisvc_set_scanline_int(int scanline) {
    timer_arm(svc.scanline_timer, cpu_time_until_scanline(scanline), 0, frame_period());
}

void atarisvc_scanline_int_raise() {
    svc.scanline_int_state = 1;
    atarisvc_update_interrupts();
}

// Address and data are ignored, as any write acknowledges. The timer runs on, so the interrupt
// comes back in the next frame.
void atarisvc_scanline_int_ack_w(u32, u16, u16) {
    svc.scanline_int_state = 0;
    atarisvc_update_interrupts();
}

void atarisvc_sound_int_raise() {
    svc.sound_int_state = 1;
    atarisvc_update_interrupts();
}

void atarisvc_sound_int_ack_w(u32, u16, u16) {
    svc.sound_int_state = 0;
    atarisvc_update_interrupts();
}

// The state stays set until the program writes to the acknowledge address, and calling this again
// meanwhile changes nothing.
void atarisvc_video_int_raise() {
    svc.video_int_state = 1;
    atarisvc_update_interrupts();
}

void atarisvc_video_int_ack_w(u32, u16, u16) {
    svc.video_int_state = 0;
    atarisvc_update_interrupts();
}

// Arms the one chain of the run again rather than starting another beside it.
void atarisvc_scanline_timer_reset(AtariScanlineCallback callback, int scanlines_per_callback) {
    svc.scanline_callback = callback;
    // A negative interval becomes 0, which gives a single call a frame, for scanline 0.
    svc.scanlines_per_callback = std::max(scanlines_per_callback, 0);
    svc.last_scanline = int(frame_period() / cpu_scanline_period());
    // A chain already under way is cut off, and the first call to the new callback waits until the
    // beam has passed the bottom of the screen and the blank is over.
    timer_set_enabled(svc.chain_timer, false);
    timer_arm(svc.frame_timer, cpu_time_until_scanline(Machine->mdesc->screen_height));
}

// --- The latches --------------------------------------------------------------------------------

u8 atarisvc_cpu_to_sound() { return svc.cpu_to_sound; }
u8 atarisvc_sound_to_cpu() { return svc.sound_to_cpu; }
int atarisvc_cpu_to_sound_ready() { return svc.cpu_to_sound_ready; }
int atarisvc_sound_to_cpu_ready() { return svc.sound_to_cpu_ready; }

// A command is sent only if the write reaches the byte lane that the latch is wired to; this one
// uses the low byte, the next function the high one.
void atarisvc_sound_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) post_command(low_byte(data));
}

void atarisvc_sound_upper_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) post_command(high_byte(data));
}

// Clear bits in the mask mark the bytes being written, so the test passes only when the whole top
// byte is.
void atarisvc_sound_upper32_w(u32, u32 data, u32 mem_mask) {
    if ((mem_mask & 0xff000000) == 0) post_command(u8(data >> 24));
}

// Reading acknowledges: the interrupt and the ready flag are cleared first, then the byte is
// returned with ones in the lane that is not driven. A response of 0x5a reads as 0xff5a here and
// as 0x5aff through the upper lane.
u16 atarisvc_sound_r(u32, u16) {
    take_response();
    return u16(0xff00 | svc.sound_to_cpu);
}

u16 atarisvc_sound_upper_r(u32, u16) {
    take_response();
    return u16(svc.sound_to_cpu << 8 | 0x00ff);
}

u32 atarisvc_sound_upper32_r(u32, u32) {
    take_response();
    return u32(svc.sound_to_cpu) << 24 | 0x00ffffff;
}

// The program's write resets the 6502 as well, by parameter 0; atarisvc_sound_reset passes 1 and
// drops only the pending response. Both are deferred like the latches.
void atarisvc_sound_reset_w(u32, u16, u16) { timer_fire_once(0, 0, sound_reset_landed); }
void atarisvc_sound_reset() { timer_fire_once(0, 1, sound_reset_landed); }

// Forgets both latches and both IRQ sources, and names the CPU that later commands interrupt. The
// CPU's lines are not driven here.
void atarisvc_sound_io_reset(int sound_cpu) {
    svc.sound_cpu = sound_cpu;
    svc.ym2151_int_state = svc.timed_int_state = 0;
    svc.cpu_to_sound = svc.sound_to_cpu = 0;
    svc.cpu_to_sound_ready = svc.sound_to_cpu_ready = 0;
}

// Taking the command releases the NMI, so that the next one can produce a new edge. The 6502's NMI
// reacts to edges, and a line left asserted would hide later commands.
u8 atarisvc_6502_sound_r(u32) {
    svc.cpu_to_sound_ready = 0;
    if (svc.sound_cpu >= 0) cpu_set_irq_line(svc.sound_cpu, NMI_LINE, LINE_CLEAR);
    return svc.cpu_to_sound;
}

// Deferred by a timer, so the main CPU does not see the response before the two have been brought
// level.
void atarisvc_6502_sound_w(u32, u8 data) { timer_fire_once(0, data, deliver_response); }

void atarisvc_6502_irq_raise() {
    svc.timed_int_state = 1;
    update_6502_irq();
}

// The read is only an acknowledge and its value is always 0. The YM2151's state is not touched.
u8 atarisvc_6502_irq_ack_r(u32) {
    svc.timed_int_state = 0;
    update_6502_irq();
    return 0;
}

void atarisvc_6502_irq_ack_w(u32, u8) {
    svc.timed_int_state = 0;
    update_6502_irq();
}

void atarisvc_ym2151_irq(int state) {
    svc.ym2151_int_state = u8(state);
    update_6502_irq();
}

// The CPU number must be stored first, as speedup_location reads that CPU's region to find the
// operands. The handler covers just the second location, and the first is checked from within it.
// The program must already be loaded.
void atarisvc_init_6502_speedup(int cpu, u16 loop_address_1, u16 loop_address_2) {
    svc.speedup_cpu = cpu;
    svc.speedup_location_1 = speedup_location(loop_address_1);
    svc.speedup_location_2 = speedup_location(loop_address_2);
    svc.speedup_loop_address = loop_address_2;
    install_mem_read_handler(cpu, svc.speedup_location_2, svc.speedup_location_2, speedup_r);
}

// --- Volumes ------------------------------------------------------------------------------------

// Each kind of chip is found by the type of its sound slot, whatever its channels are called.
void atarisvc_set_ym2151_vol(int volume) { sound_type_set_volume(SOUND_YM2151, volume); }
void atarisvc_set_ym2413_vol(int volume) { sound_type_set_volume(SOUND_YM2413, volume); }
void atarisvc_set_pokey_vol(int volume) { sound_type_set_volume(SOUND_POKEY, volume); }
void atarisvc_set_tms5220_vol(int volume) { sound_type_set_volume(SOUND_TMS5220, volume); }
void atarisvc_set_oki6295_vol(int volume) { sound_type_set_volume(SOUND_OKI6295, volume); }

// --- The EEPROM
// -----------------------------------------------------------------------------------

MappedRam<u16> atarisvc_eeprom;
// The first word chooses the form: 0 for bytes, anything else for words. Each following entry
// holds a count in its high byte and a value in its low byte, and a zero entry ends the table. So
// 0, 0x0312, 0 stores 0x12 in the first three bytes.
std::span<const u16> atarisvc_eeprom_default;

namespace {

// The factory table, over the erased chip. Entries past the image's end are dropped.
void apply_eeprom_default() {
    const std::span<const u16> table = atarisvc_eeprom_default;
    if (table.empty() || !atarisvc_eeprom.base) return;
    const bool word_form = table[0] != 0;
    const std::span<u16> image = atarisvc_eeprom.span();
    size_t place = 0;  // in bytes, or in words in word form
    for (const u16 entry : table.subspan(1)) {
        // Only a wholly zero entry ends the table. One with a count of 0 and a value, such as
        // 0x0012, writes nothing and reading goes on.
        if (entry == 0) break;
        const u8 value = low_byte(entry);
        for (int count = high_byte(entry); count > 0; --count, ++place) {
            if (word_form && place < image.size()) {
                // Multiplying by 0x101 repeats the byte in both halves: 0x12 becomes 0x1212.
                image[place] = u16(value * 0x101);
            } else if (!word_form && place / 2 < image.size()) {
                u16& word = image[place / 2];
                // Even places are the low byte of a word and odd ones the high byte, the order the
                // saved file uses. Place 5 is the high byte of word 2.
                word = place & 1 ? u16((word & 0x00ff) | value << 8) : u16((word & 0xff00) | value);
            }
        }
    }
}

}  // namespace

void atarisvc_eeprom_reset() { svc.eeprom_unlocked = 0; }

// The address and the data do not matter; the write itself unlocks one store.
void atarisvc_eeprom_enable_w(u32, u16, u16) { svc.eeprom_unlocked = 1; }

// A store without an enable before it is dropped. One that goes through locks the chip again, so
// each needs its own enable.
void atarisvc_eeprom_w(u32 offset, u16 data, u16 mem_mask) {
    if (!svc.eeprom_unlocked || !atarisvc_eeprom.base) return;
    combine_data(atarisvc_eeprom[offset], data, mem_mask);
    svc.eeprom_unlocked = 0;
}

// Only the low byte lane is returned and the other reads as ones. Without a mapped image the
// result is all ones too. The next function does the same for the high lane.
u16 atarisvc_eeprom_r(u32 offset, u16) {
    return atarisvc_eeprom.base ? u16((atarisvc_eeprom[offset] & 0x00ff) | 0xff00) : 0xffff;
}

u16 atarisvc_eeprom_upper_r(u32 offset, u16) {
    return atarisvc_eeprom.base ? u16((atarisvc_eeprom[offset] & 0xff00) | 0x00ff) : 0xffff;
}

// One 32-bit access covers two words, the upper half first: offset 3 is words 6 and 7. Both halves
// go in under the same unlock, with their own parts of the mask.
void atarisvc_eeprom32_w(u32 offset, u32 data, u32 mem_mask) {
    if (!svc.eeprom_unlocked || !atarisvc_eeprom.base) return;
    combine_data(atarisvc_eeprom[2 * offset], u16(data >> 16), u16(mem_mask >> 16));
    combine_data(atarisvc_eeprom[2 * offset + 1], u16(data), u16(mem_mask));
    svc.eeprom_unlocked = 0;
}

u32 atarisvc_eeprom32_r(u32 offset, u32) {
    if (!atarisvc_eeprom.base) return 0xffffffff;
    // The low byte of each of the two words is forced to ones, so the data comes back in the high
    // lanes.
    return u32(atarisvc_eeprom[2 * offset]) << 16 | atarisvc_eeprom[2 * offset + 1] | 0x00ff00ff;
}

// The file holds each word low byte first.
void atarisvc_nvram_handler(OsdFile* file, bool write) {
    const std::span<u16> image = atarisvc_eeprom.span();
    if (image.empty()) return;
    std::vector<u8> bytes(image.size() * 2);
    if (write) {
        for (size_t i = 0; i < image.size(); ++i) {
            bytes[2 * i] = low_byte(image[i]);
            bytes[2 * i + 1] = high_byte(image[i]);
        }
        nvram_transfer(file, true, bytes, 0xff);
        return;
    }
    nvram_transfer(file, false, bytes, 0xff);
    for (size_t i = 0; i < image.size(); ++i) image[i] = make_word(bytes[2 * i + 1], bytes[2 * i]);
    // Applied only when no file exists, so saved settings are kept. It has to follow the transfer,
    // which would otherwise overwrite the table's values.
    if (!file) apply_eeprom_default();
}

// --- The video-control registers ----------------------------------------------------------------

const AtariVideoControlState& atarisvc_video_control_state() { return svc.vc; }

namespace {

bool latches_enabled() { return bit(svc.vc_registers[10], 7); }

// The low four bits of the value choose a scroll register and the upper nine are the scroll:
// 0x0289 has 9 below and 0x289 >> 7 = 5 above, so it sets mo_xscroll to 5. Other selections are
// ignored.
void set_scroll(u16 value) {
    AtariVideoControlState& vc = svc.vc;
    const int s = value >> 7;
    switch (value & 0x0f) {
    case 9: vc.mo_xscroll = s; break;
    case 10:
        vc.pf1_xscroll_raw = s;
        // Playfield 0's x scroll includes the low three bits of playfield 1's. Keeping both raw
        // values lets either be written first: raw values of 16 and 21 give 16 + 5 = 21 for
        // playfield 0 and 21 + 4 = 25 for playfield 1.
        vc.pf0_xscroll = (s & 7) + vc.pf0_xscroll_raw;
        vc.pf1_xscroll = s + 4;
        break;
    case 11:
        vc.pf0_xscroll_raw = s;
        vc.pf0_xscroll = s + (vc.pf1_xscroll_raw & 7);
        vc.pf1_xscroll = vc.pf1_xscroll_raw + 4;
        break;
    case 13: vc.mo_yscroll = s; break;
    case 14: vc.pf1_yscroll = s; break;
    case 15: vc.pf0_yscroll = s; break;
    default: break;
    }
}

// Applies the stored registers and arms itself for scanline 0 of the next frame. It keeps running
// even if the RAM is not mapped.
void replay_due(int) {
    if (svc.vc_replay && svc.vc_replay->base) atarisvc_video_control_update(svc.vc_replay->span());
    timer_arm(svc.replay_timer, cpu_time_until_scanline(0));
}

}  // namespace

// Clears the registers and what was latched from them. The timer is armed only if there is RAM to
// replay, and null switches the replay off.
void atarisvc_video_control_reset(MappedRam<u16>* replay) {
    svc.vc_replay = replay;
    svc.vc_registers = {};
    svc.vc = {};
    timer_set_enabled(svc.replay_timer, false);
    if (replay) timer_arm(svc.replay_timer, cpu_time_until_scanline(0));
}

void atarisvc_video_control_update(std::span<const u16> registers) {
    // Stops before register 28, so the replay cannot change the latches or acknowledge the
    // scanline interrupt.
    for (size_t r = 0; r < std::min<size_t>(registers.size(), 28); ++r) {
        // A zero entry counts as not written and leaves the register as it was.
        if (registers[r]) vc_w(int(r), registers[r]);
    }
    const AtariVideoControlState& vc = svc.vc;
    // The scrolls are handed over after the loop, once the registers have settled, and take effect
    // from scanline 0.
    atarimo_set_xscroll(0, vc.mo_xscroll, 0);
    ataripf_set_xscroll(0, vc.pf0_xscroll, 0);
    ataripf_set_xscroll(1, vc.pf1_xscroll, 0);
    atarimo_set_yscroll(0, vc.mo_yscroll, 0);
    ataripf_set_yscroll(0, vc.pf0_yscroll, 0);
    ataripf_set_yscroll(1, vc.pf1_yscroll, 0);
}

// A byte write is merged with the register's last value, so the other half keeps its bits.
void atarisvc_video_control_w(u32 offset, u16 data, u16 mem_mask) {
    u16 value = svc.vc_registers[offset & 31];
    combine_data(value, data, mem_mask);
    vc_w(int(offset & 31), value);
}

void vc_w(int reg, u16 value) {
    reg &= 31;
    // The new value is stored before the switch, while the old one is kept to tell whether
    // anything changed.
    const u16 previous = std::exchange(svc.vc_registers[size_t(reg)], value);
    AtariVideoControlState& vc = svc.vc;
    switch (reg) {
    case 3:
        // The replay writes this register every frame; arming only on a change leaves the running
        // timer alone.
        if (value != previous) atarisvc_set_scanline_int(value & 0x1ff);
        break;
    case 10:
        // -1 means no latch. Bit 7 switches the latches in and out without losing their values,
        // which are handed over again when the bit returns.
        ataripf_set_latch_lo(bit(value, 7) ? vc.latch1 : -1);
        ataripf_set_latch_hi(bit(value, 7) ? vc.latch2 : -1);
        vc.rowscroll_enable = bit(value, 13);
        vc.palette_bank = !bit(value, 10);
        break;
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    // The twelve registers are equivalent: the low bits of the value, not the register's number,
    // choose the scroll.
    case 27: set_scroll(value); break;
    case 28:
        // Only one latch is in force at a time, so setting the high one drops the low one, and
        // register 29 does the reverse. The value is remembered even while bit 7 of register 10 is
        // off.
        vc.latch1 = -1;
        vc.latch2 = value;
        ataripf_set_latch_lo(-1);
        ataripf_set_latch_hi(latches_enabled() ? vc.latch2 : -1);
        break;
    case 29:
        vc.latch1 = value;
        vc.latch2 = -1;
        ataripf_set_latch_lo(latches_enabled() ? vc.latch1 : -1);
        ataripf_set_latch_hi(-1);
        break;
    case 30: atarisvc_scanline_int_ack_w(0, 0, 0); break;
    default:
        if (value != previous) {
            error_log_printf("vc_w(%02X, %04X) ** [prev=%04X]\n", reg, value, previous);
        }
        break;
    }
}

// Changes a scroll partway down the frame, from the given scanline on. The decoding is shared with
// the registers, and only the managers that the command concerns are told.
void atarisvc_scroll_command(u16 command, int scanline) {
    set_scroll(command);
    const AtariVideoControlState& vc = svc.vc;
    switch (command & 0x0f) {
    case 9: atarimo_set_xscroll(0, vc.mo_xscroll, scanline); break;
    case 10:
        ataripf_set_xscroll(0, vc.pf0_xscroll, scanline);
        ataripf_set_xscroll(1, vc.pf1_xscroll, scanline);
        break;
    // Playfield 1's scroll does not depend on playfield 0's raw value, so it needs no update here,
    // whereas command 10 moves both.
    case 11: ataripf_set_xscroll(0, vc.pf0_xscroll, scanline); break;
    case 13: atarimo_set_yscroll(0, vc.mo_yscroll, scanline); break;
    case 14: ataripf_set_yscroll(1, vc.pf1_yscroll, scanline); break;
    case 15: ataripf_set_yscroll(0, vc.pf0_yscroll, scanline); break;
    default: break;
    }
}

u16 vc_r(u32 offset, u16) {
    offset &= 31;
    error_log_printf("vc_r(%02X)\n", offset);
    if (offset != 0) return svc.vc_registers[offset];
    const int scanline = std::min(cpu_current_scanline(), 255);
    return u16(scanline | (scanline > Machine->visible_area.max_y ? 0x4000 : 0));
}

// --- Palette RAM in 6-6-6 -----------------------------------------------------------------------

namespace {

// Puts the shared bit 15 under the gun's five bits, then widens six bits to eight by repeating the
// top two at the bottom. So 0 stays 0 and 63 becomes 252 | 3 = 255, full brightness.
u8 gun_of(u16 color, int low_bit) {
    const u32 gun6 = bits(color, low_bit, 5) << 1 | bit(color, 15);
    return u8(gun6 << 2 | gun6 >> 4);
}

// Red is in bits 10 to 14, green in 5 to 9 and blue in 0 to 4. For 0x7c00 red is 62, which widens
// to 251, and the others are 0.
void set_666_color(u32 number, u16 color) {
    palette_set_color(number, gun_of(color, 10), gun_of(color, 5), gun_of(color, 0));
}

}  // namespace

// The merge comes first, because a byte write changes only half of the word and the colour needs
// both halves.
void atarisvc_666_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    set_666_color(offset, paletteram16[offset]);
}

void atarisvc_expanded_666_paletteram_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(paletteram16[offset], data, mem_mask);
    // Only the high bytes carry colour here, so a write to a low byte is stored and goes no
    // further.
    if (!accessing_high_byte(mem_mask)) return;
    // Two neighbouring words make one colour, the even one giving its upper byte. A write to
    // offset 6 or 7 rebuilds colour 3 from both.
    const u32 n = offset / 2;
    set_666_color(n & 0x1ff,
                  make_word(high_byte(paletteram16[2 * n]), high_byte(paletteram16[2 * n + 1])));
}

// Each 32-bit word holds two colours, the even one in its upper half: offset 5 is colours 10 and
// 11.
void atarisvc_666_paletteram32_w(u32 offset, u32 data, u32 mem_mask) {
    combine_data(paletteram32[offset], data, mem_mask);
    if ((mem_mask & 0xffff0000) == 0) set_666_color(2 * offset, u16(paletteram32[offset] >> 16));
    if ((mem_mask & 0x0000ffff) == 0) set_666_color(2 * offset + 1, u16(paletteram32[offset]));
}

// --- Timing -------------------------------------------------------------------------------------

namespace {

// The blank is taken to be the last tenth of the screen's width: for 336 pixels it starts at 302.
int hblank_start() { return Machine->mdesc->screen_width * 9 / 10; }

}  // namespace

int atarisvc_get_hblank() { return cpu_beam_x_position() > hblank_start() ? 1 : 0; }

void atarisvc_halt_until_hblank_0_w(u32, u16, u16) {
    const int width = std::max(Machine->mdesc->screen_width, 1);
    const int x = cpu_beam_x_position();
    int blank = hblank_start();
    // When the beam is already in the blank, the wait runs to the next line's. With a width of 336
    // and x at 310, the target is 302 + 336 = 638, a wait of 328 pixels.
    if (x >= blank) blank += width;
    // The pixels left are turned into a share of a scanline's time. The timer then calls
    // release_cpu for CPU 0, which undoes the halt below.
    timer_arm(svc.hblank_timer, double(blank - x) / width * cpu_scanline_period(), 0);
    cpu_drive_halt_line(0, LINE_ASSERT);
}

// Swaps only as many bytes as the shorter span has and leaves the rest of the longer one alone.
// The two must not overlap, as std::swap_ranges requires.
void atarisvc_swap_mem(std::span<u8> a, std::span<u8> b) {
    std::swap_ranges(a.begin(), a.begin() + std::ptrdiff_t(std::min(a.size(), b.size())),
                     b.begin());
}

}  // namespace vesk
