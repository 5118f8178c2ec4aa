# quintara-render: the headless batch renderer, on the core alone (no Qt); its tests are in tests/

# Everything but main, so that the tests can call the naming, option and image functions.
add_library(quintara_cli STATIC
    cli/OutputNaming.cpp
    cli/PictureSize.cpp
    cli/ProgressBar.cpp
    cli/RecordRenderer.cpp
    cli/RenderOptions.cpp
    cli/TerminalText.cpp
    cli/ZoomMovieCommand.cpp
    cli/ZoomMovieJob.cpp
    cli/ZoomMovieOptions.cpp
)
target_link_libraries(quintara_cli PUBLIC quintara_core quintara_movie)
quintara_target_defaults(quintara_cli)

add_executable(quintara-render cli/RenderMain.cpp)
target_link_libraries(quintara-render PRIVATE quintara_cli)
quintara_target_defaults(quintara-render)
set_target_properties(quintara-render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The zoom movie measured (Google Benchmark): build/bench/quintara_movie_bench
add_executable(quintara_movie_bench bench/ZoomMovieBench.cpp)
target_link_libraries(quintara_movie_bench PRIVATE quintara_cli benchmark::benchmark_main)
quintara_target_defaults(quintara_movie_bench)
set_target_properties(quintara_movie_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                      ${CMAKE_BINARY_DIR}/bench)
