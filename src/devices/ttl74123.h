// 74123: a retriggerable monostable. A trigger sets its output for 0.68 R C seconds; another
// trigger while it is set starts that time again. A machine may have four.
//
// Configure it once in a run, from the machine's start: that is where its timer is made.
#pragma once

namespace vesk {

struct Ttl74123Interface {
    double resistance = 0;   // ohms
    double capacitance = 0;  // farads
    void (*output_changed)() = nullptr;
};

void TTL74123_config(int which, const Ttl74123Interface& interface);
// Inputs are levels: 0 is low, anything else high.
void TTL74123_A_w(int which, int data);
void TTL74123_B_w(int which, int data);
void TTL74123_clear_w(int which, int data);
int TTL74123_output_r(int which);
int TTL74123_output_comp_r(int which);

}  // namespace vesk
