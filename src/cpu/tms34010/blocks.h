// The TMS34010's instructions that work on whole blocks.
#pragma once

namespace vesk::tms34010 {

// The six forms of PIXBLT and the two of FILL. A block is drawn at once; the instruction then
// repeats, with PBX set, until its cycles are paid.
void block_instruction();

// The TMS34020's BLMOVE, between addresses on word boundaries only.
void move_bit_block();

}  // namespace vesk::tms34010
