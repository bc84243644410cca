// The TMS34010's instructions, by the upper twelve bits of their first word. A handler finds the
// word in `cpu.opcode` and charges its own cycles: at least one, so that every slice ends.
#pragma once

#include <array>

namespace vesk::tms34010 {

using Handler = void (*)();

extern const std::array<Handler, 4096> tms34010_opcode_table;

void tms34010_illegal_opcode();

}  // namespace vesk::tms34010
