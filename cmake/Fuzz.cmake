# Fuzz targets: one executable per reader or parser, fed by libFuzzer when the build asks for
# it (-DQUINTARA_FUZZ=ON, with clang; see scripts/fuzz), otherwise by fuzz/RunCorpus.cpp, which
# runs each corpus once: tests/ has CTest do that in every build, as a quick regression test.
# (The option and the instrumentation are set in Sanitizers.cmake, before any target.)

set(QUINTARA_FUZZ_TARGETS FractalFile ListFile OldVersion NumberText ParameterIntake SettingsFile)
foreach(name IN LISTS QUINTARA_FUZZ_TARGETS)
    set(target fuzz_${name})
    if(QUINTARA_FUZZ)
        add_executable(${target} fuzz/${name}Fuzzer.cpp)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${target} fuzz/${name}Fuzzer.cpp fuzz/RunCorpus.cpp)
    endif()
    target_link_libraries(${target} PRIVATE quintara_core)
    quintara_target_defaults(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endforeach()

# Writes the seed corpora (valid files and texts made by the program): make_fuzz_seeds DIR.
add_executable(make_fuzz_seeds fuzz/MakeSeeds.cpp)
target_link_libraries(make_fuzz_seeds PRIVATE quintara_core)
quintara_target_defaults(make_fuzz_seeds)
set_target_properties(make_fuzz_seeds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
