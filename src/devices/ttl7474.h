// 7474: a D flip-flop with preset and clear, both taken as active high. A machine may have four.
#pragma once

namespace vesk {

// As an input: leave it as it is. As an output: not yet determined.
inline constexpr int TTL_UNCHANGED = -1;

struct Ttl7474Interface {
    void (*output_cb)();  // called after either output has changed
};

void ttl7474_config(int which, const Ttl7474Interface& interface);
void ttl7474_set_inputs(int which, int clear, int preset, int clock, int d);
int ttl7474_output(int which);
int ttl7474_output_comp(int which);

}  // namespace vesk
