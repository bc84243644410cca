// The main-CPU link of Taito's 68705 boards: see taito_68705.h.
#include "drivers/taito/taito_68705.h"

#include "cpu/m6805/m6805.h"

namespace vesk {
namespace {

// A port: bits set in the direction register read back the output latch, the others the input.
struct Port {
    u8 in = 0;
    u8 out = 0;
    u8 ddr = 0;

    u8 read() const { return u8((out & ddr) | (in & ~ddr)); }
};

struct {
    u8 from_main = 0;
    u8 from_mcu = 0;
    bool main_sent = false;
    bool mcu_sent = false;
    Port port_a;
    Port port_b;  // nothing drives its inputs: they read 0
    Port port_c;
} link;

int mcu = 2;

unsigned pc() { return unsigned(activecpu_get_reg(REG_PREVIOUSPC)); }

}  // namespace

void taito_68705_start(int mcu_cpu) {
    mcu = mcu_cpu;
    start_state("taito_68705", link, link.from_main, link.from_mcu, link.main_sent, link.mcu_sent,
                link.port_a.in, link.port_a.out, link.port_a.ddr, link.port_b.out, link.port_b.ddr,
                link.port_c.in, link.port_c.out, link.port_c.ddr);
}

void buggychl_mcu_w(u32, u8 data) {
    error_log_printf("%04x: mcu_w %02x\n", pc(), data);
    link.from_main = data;
    link.main_sent = true;
    cpu_set_irq_line(mcu, M6805_LINE_IRQ, LINE_ASSERT);
}

u8 buggychl_mcu_r(u32) {
    error_log_printf("%04x: mcu_r %02x\n", pc(), link.from_mcu);
    link.mcu_sent = false;
    return link.from_mcu;
}

u8 buggychl_mcu_status_r(u32) { return u8((link.main_sent ? 0 : 1) | (link.mcu_sent ? 2 : 0)); }

bool taito_68705_main_sent() { return link.main_sent; }
bool taito_68705_mcu_sent() { return link.mcu_sent; }

u8 buggychl_68705_portA_r(u32) { return link.port_a.read(); }
void buggychl_68705_portA_w(u32, u8 data) { link.port_a.out = data; }
u8 buggychl_68705_portB_r(u32) { return link.port_b.read(); }

// Bit 1 falling takes the main CPU's byte onto port A; bit 2 rising sends port A's. Each acts only
// while the 68705 drives the line.
void buggychl_68705_portB_w(u32, u8 data) {
    error_log_printf("%04x: 68705 port B write %02x\n", pc(), data);
    const u8 driven = link.port_b.ddr;
    const u8 before = link.port_b.out;
    if (bit(driven, 1) && bit(before, 1) && !bit(data, 1)) {
        link.port_a.in = link.from_main;
        if (link.main_sent) cpu_set_irq_line(mcu, M6805_LINE_IRQ, LINE_CLEAR);
        link.main_sent = false;
        error_log_printf("read command %02x from main cpu\n", link.port_a.in);
    }
    if (bit(driven, 2) && !bit(before, 2) && bit(data, 2)) {
        link.from_mcu = link.port_a.out;
        link.mcu_sent = true;
        error_log_printf("send command %02x to main cpu\n", link.from_mcu);
    }
    link.port_b.out = data;
}

// Bit 0 set while a byte from the main CPU waits, bit 1 while the main CPU has taken the last one.
u8 buggychl_68705_portC_r(u32) {
    link.port_c.in = u8((link.main_sent ? 1 : 0) | (link.mcu_sent ? 0 : 2));
    const u8 value = link.port_c.read();
    error_log_printf("%04x: 68705 port C read %02x\n", pc(), value);
    return value;
}

void buggychl_68705_portC_w(u32, u8 data) {
    error_log_printf("%04x: 68705 port C write %02x\n", pc(), data);
    link.port_c.out = data;
}

void buggychl_68705_ddrA_w(u32, u8 data) { link.port_a.ddr = data; }
void buggychl_68705_ddrB_w(u32, u8 data) { link.port_b.ddr = data; }
void buggychl_68705_ddrC_w(u32, u8 data) { link.port_c.ddr = data; }

}  // namespace vesk
