# Every target gets the same warnings and floating-point flags. Every number is computed in the
# x87 80-bit format in the written order: no contraction into fused operations, never fast-math.
set(QUINTARA_FP_FLAGS -ffp-contract=off -fno-fast-math)
set(QUINTARA_WARNINGS -Wall -Wextra -Wpedantic)

function(quintara_target_defaults target)
    target_compile_options(${target} PRIVATE ${QUINTARA_FP_FLAGS} ${QUINTARA_WARNINGS})
endfunction()
