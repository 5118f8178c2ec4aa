# Sanitizer builds, for the whole tree: -DQUINTARA_SANITIZE=address (AddressSanitizer with
# UndefinedBehaviorSanitizer) or -DQUINTARA_SANITIZE=thread (ThreadSanitizer). Every report
# stops the program, so that a test run fails on it.
# Fuzzing builds (-DQUINTARA_FUZZ=ON, clang) instrument everything for libFuzzer and run under
# ASan+UBSan unless told otherwise.
option(QUINTARA_FUZZ "Build the fuzz targets with libFuzzer (needs clang)" OFF)
if(QUINTARA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QUINTARA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    set(QUINTARA_SANITIZE address CACHE STRING "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

set(QUINTARA_SANITIZE "" CACHE STRING "Sanitizers for the whole build: address (ASan+UBSan) or thread")
set_property(CACHE QUINTARA_SANITIZE PROPERTY STRINGS "" address thread)

if(QUINTARA_SANITIZE STREQUAL "address")
    set(QUINTARA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(QUINTARA_SANITIZE STREQUAL "thread")
    set(QUINTARA_SANITIZER_FLAGS -fsanitize=thread)
elseif(NOT QUINTARA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QUINTARA_SANITIZE must be empty, address or thread")
endif()
if(QUINTARA_SANITIZER_FLAGS)
    add_compile_options(${QUINTARA_SANITIZER_FLAGS} -fno-omit-frame-pointer -g)
    add_link_options(${QUINTARA_SANITIZER_FLAGS})
endif()
