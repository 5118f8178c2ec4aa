# quintara-render: the headless batch renderer, on the core alone (no Qt), and its tests.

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
target_include_directories(quintara_cli PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quintara_cli PUBLIC quintara_core quintara_movie)
quintara_target_defaults(quintara_cli)

add_executable(quintara-render cli/RenderMain.cpp)
target_link_libraries(quintara-render PRIVATE quintara_cli)
quintara_target_defaults(quintara-render)
set_target_properties(quintara-render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The option and naming tests call the library; the render tests run the executable.
quintara_add_gtest(cli_tests
    tests/cli/RenderOptionsTest.cpp
    tests/cli/RenderCommandTest.cpp
    tests/cli/HelpPicturesTest.cpp
    tests/cli/ZoomMovieCommandTest.cpp
    tests/cli/ZoomMovieJobTest.cpp
    tests/cli/ZoomMovieOptionsTest.cpp
)
# The tests read the pictures back with QtGui's QImage, a decoder independent of the writer's.
find_package(Qt6 REQUIRED COMPONENTS Gui)
target_link_libraries(cli_tests PRIVATE quintara_cli Qt6::Gui PkgConfig::FFMPEG)
target_compile_definitions(cli_tests PRIVATE
    QUINTARA_RENDER_EXECUTABLE="$<TARGET_FILE:quintara-render>"
    QUINTARA_HELP_PICTURES_DIR="${PROJECT_SOURCE_DIR}/gui/resources/help/pictures")
add_dependencies(cli_tests quintara-render)

# For the render tests: makes every directory sync fail, as on a failing disk (LD_PRELOAD). It
# is loaded ahead of everything, so it is built without the sanitizers' runtime; the tests tell
# the sanitizers not to mind the order.
add_library(failing_directory_sync MODULE tests/support/FailingDirectorySync.cpp)
set_target_properties(failing_directory_sync PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
quintara_target_defaults(failing_directory_sync)
target_compile_definitions(cli_tests PRIVATE
    FAILING_DIRECTORY_SYNC_LIBRARY="$<TARGET_FILE:failing_directory_sync>")
add_dependencies(cli_tests failing_directory_sync)
# Preloaded into quintara-render by the tests to make one file's reads fail part-way. Built
# without the sanitizers: it is loaded ahead of their runtime.
add_library(failing_read_shim MODULE tests/support/FailingReadShim.cpp)
set_target_properties(failing_read_shim PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra" LINK_OPTIONS "")
target_compile_definitions(cli_tests PRIVATE
    QUINTARA_FAILING_READ_SHIM="$<TARGET_FILE:failing_read_shim>")
add_dependencies(cli_tests failing_read_shim)
# The zoom movie measured (Google Benchmark): build/bench/quintara_movie_bench
add_executable(quintara_movie_bench bench/ZoomMovieBench.cpp)
target_link_libraries(quintara_movie_bench PRIVATE quintara_cli benchmark::benchmark_main)
quintara_target_defaults(quintara_movie_bench)
set_target_properties(quintara_movie_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                      ${CMAKE_BINARY_DIR}/bench)
