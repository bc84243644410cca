// What the V60's instructions share: the integer instructions, which bring an operation of
// `alu.h` its operands.
#pragma once

#include "cpu/v60/addressing.h"
#include "cpu/v60/alu.h"

namespace vesk::v60 {

// The operation's parameters give the sizes of the operands.

template <typename Target, typename Source>
[[gnu::always_inline]] inline u32 modify_with(Target (*operation)(Target, Source),
                                              Operands operands) {
    const Source source = operands.first_value<Source>();
    const Operand target = operands.second<Target>();
    target.set(operation(target.get<Target>(), source));
    return operands.length();
}

template <auto Operation, auto Format = Operands::two>
u32 modify() {
    return modify_with(Operation, Format());
}

// For the flags alone.
template <auto Operation, auto Format = Operands::two>
u32 examine() {
    using T = decltype(Operation(0, 0));
    Operands operands = Format();
    const T source = operands.first_value<T>();
    Operation(operands.second_value<T>(), source);
    return operands.length();
}

// The only operand is the destination, and the source is 1.
template <auto Operation>
u32 modify_single() {
    using T = decltype(Operation(0, 0));
    Operands operands = Operands::one();
    const Operand target = operands.first<T>();
    target.set(Operation(target.get<T>(), 1));
    return operands.length();
}

template <typename T>
u32 test() {
    Operands operands = Operands::one();
    subtract<T>(operands.first_value<T>(), 0);
    return operands.length();
}

}  // namespace vesk::v60
