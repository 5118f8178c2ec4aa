# Every target gets the same warnings and floating-point flags. Every number is computed in the
# x87 80-bit format in the written order: no contraction into fused operations, never fast-math.
set(QUINTARA_FP_FLAGS -ffp-contract=off -fno-fast-math)
set(QUINTARA_WARNINGS -Wall -Wextra -Wpedantic)

# Hardening, as Debian builds its packages (dpkg-buildflags, hardening=+all): checked buffer
# functions, stack protection and read-only relocations bound at start. None of these touches
# floating point, so every picture stays the same. _FORTIFY_SOURCE needs optimisation and is left
# to the sanitizers in their builds, whose checks it would partly replace.
set(QUINTARA_HARDENING_FLAGS -fstack-protector-strong -fstack-clash-protection -Wformat
                             -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    list(APPEND QUINTARA_HARDENING_FLAGS -fcf-protection)
endif()
set(QUINTARA_HARDENING_LINK_FLAGS -Wl,-z,relro -Wl,-z,now)

function(quintara_target_defaults target)
    target_compile_options(${target} PRIVATE ${QUINTARA_FP_FLAGS} ${QUINTARA_WARNINGS}
                                             ${QUINTARA_HARDENING_FLAGS})
    if(QUINTARA_SANITIZE STREQUAL "")
        target_compile_options(${target} PRIVATE
            "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
        target_link_options(${target} PRIVATE ${QUINTARA_HARDENING_LINK_FLAGS})
    endif()
endfunction()
