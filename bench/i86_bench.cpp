// The 8086 family on a mix of moves, arithmetic, string, stack and branch instructions.
#include "cpu_benchmark.h"

namespace vesk {
namespace {

// clang-format off
const CpuProgram program = {.code = {
    0xbc, 0x00, 0xf0,        // start: MOV SP,F000h
    0xbe, 0x00, 0x80,        //        MOV SI,8000h
    0xbf, 0x00, 0x90,        //        MOV DI,9000h
    0xbb, 0x00, 0xa0,        //        MOV BX,A000h
    0xb9, 0x40, 0x00,        //        MOV CX,64
    0xac,                    // next:  LODSB
    0x01, 0xc8,              //        ADD AX,CX
    0x88, 0x05,              //        MOV [DI],AL
    0x47,                    //        INC DI
    0x03, 0x47, 0x02,        //        ADD AX,[BX+2]
    0x26, 0x89, 0x47, 0x04,  //        MOV ES:[BX+4],AX
    0x24, 0x03,              //        AND AL,3
    0x74, 0x01,              //        JZ skip
    0x42,                    //        INC DX
    0xe8, 0x04, 0x00,        // skip:  CALL sub
    0xe2, 0xe9,              //        LOOP next
    0xeb, 0xd8,              //        JMP start
    0x56,                    // sub:   PUSH SI
    0x89, 0xd6,              //        MOV SI,DX
    0xd1, 0xee,              //        SHR SI,1
    0x83, 0xfe, 0x10,        //        CMP SI,16
    0xa2, 0x00, 0xb0,        //        MOV [B000h],AL
    0x5e,                    //        POP SI
    0xc3,                    //        RET
}};
// clang-format on

BENCHMARK_CAPTURE(cpu_speed, I86, CPU_I86, program);
BENCHMARK_CAPTURE(cpu_speed, I186, CPU_I186, program);
BENCHMARK_CAPTURE(cpu_speed, V20, CPU_V20, program);
BENCHMARK_CAPTURE(cpu_speed, V30, CPU_V30, program);
BENCHMARK_CAPTURE(cpu_speed, V33, CPU_V33, program);

}  // namespace
}  // namespace vesk
