# The windows (Qt 6 Widgets) and the quintara executable, and their Qt Test tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(quintara_gui STATIC
    gui/CommandLine.cpp
    gui/DrawingRun.cpp
    gui/FileCommands.cpp
    gui/ListAddingSteps.cpp
    gui/MagnifierCursors.cpp
    gui/MainMenu.cpp
    gui/MainWindow.cpp
    gui/ProgramIcon.cpp
    gui/ProgramIdentity.cpp
    gui/QtPrompts.cpp
    gui/RecordText.cpp
    gui/SettingsFile.cpp
    gui/SpeedTestRun.cpp
    gui/WindowFonts.cpp
    gui/widgets/DragOutline.cpp
    gui/widgets/Glyphs.cpp
    gui/widgets/PictureView.cpp
    gui/widgets/ProgressGauge.cpp
    gui/widgets/RecordGrid.cpp
    gui/widgets/SpinEdit.cpp
    gui/widgets/ZoomBand.cpp
    gui/windows/AboutBox.cpp
    gui/windows/ProgramDialogFrame.cpp
    gui/windows/CornerCoordinatesDialog.cpp
    gui/windows/HelpWindow.cpp
    gui/windows/FloatingWindow.cpp
    gui/windows/ParametersWindow.cpp
    gui/windows/SplashWindow.cpp
    gui/windows/StartingValuesDialog.cpp
    gui/windows/ToolboxWindow.cpp
    gui/windows/ZoomMovieDialog.cpp
)
set_target_properties(quintara_gui PROPERTIES AUTOMOC ON)
target_include_directories(quintara_gui PUBLIC ${PROJECT_SOURCE_DIR}/gui)
# The movie dialog runs the same headless movie job as quintara-render.
target_link_libraries(quintara_gui PUBLIC quintara_core quintara_cli Qt6::Widgets)
quintara_target_defaults(quintara_gui)

# The program's icon, compiled into the program.
set(QUINTARA_ICON_FILES)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND QUINTARA_ICON_FILES
        gui/resources/icons/hicolor/${size}x${size}/apps/org.quintara.Quintara.png)
endforeach()
qt_add_resources(quintara_gui "icons" PREFIX "/" BASE gui/resources FILES ${QUINTARA_ICON_FILES})
# The help pages and their pictures (drawn by gui/resources/help/make-pictures.py).
qt_add_resources(quintara_gui "help" PREFIX "/" BASE gui/resources FILES
    gui/resources/help/index.html
    gui/resources/help/tutorial.html
    gui/resources/help/menus.html
    gui/resources/help/parameters.html
    gui/resources/help/toolbox.html
    gui/resources/help/files.html
    gui/resources/help/render.html
    gui/resources/help/pictures/first.png
    gui/resources/help/pictures/deep-sea.png
    gui/resources/help/pictures/zoomed.png
    gui/resources/help/pictures/julia.png
    gui/resources/help/pictures/cubic.png
)

# The zoom pointers: shape and mask bitmaps drawn by gui/resources/cursors/make-cursors.py.
set(QUINTARA_CURSOR_FILES)
foreach(cursor len-plus len-minus len)
    list(APPEND QUINTARA_CURSOR_FILES
        gui/resources/cursors/${cursor}.xbm gui/resources/cursors/${cursor}-mask.xbm)
endforeach()
qt_add_resources(quintara_gui "cursors" PREFIX "/" BASE gui/resources FILES ${QUINTARA_CURSOR_FILES})

add_executable(quintara gui/main.cpp)
target_link_libraries(quintara PRIVATE quintara_gui)
quintara_target_defaults(quintara)

# The window drawing offscreen, measured (Google Benchmark): build/bench/quintara_window_bench
add_executable(quintara_window_bench bench/WindowBench.cpp)
target_link_libraries(quintara_window_bench PRIVATE quintara_gui benchmark::benchmark)
quintara_target_defaults(quintara_window_bench)
set_target_properties(quintara_window_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)

# Qt Test executables, run offscreen by CTest.
function(quintara_add_qtest name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE quintara_gui Qt6::Test)
    quintara_target_defaults(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

quintara_add_qtest(file_commands_tests tests/gui/FileCommandsTest.cpp)
quintara_add_qtest(main_window_tests tests/gui/MainWindowTest.cpp)
quintara_add_qtest(progress_gauge_tests tests/gui/widgets/ProgressGaugeTest.cpp)
quintara_add_qtest(picture_view_tests tests/gui/widgets/PictureViewTest.cpp)
quintara_add_qtest(parameters_window_tests tests/gui/windows/ParametersWindowTest.cpp)
quintara_add_qtest(about_box_tests tests/gui/windows/AboutBoxTest.cpp)
quintara_add_qtest(help_window_tests tests/gui/windows/HelpWindowTest.cpp)
quintara_add_qtest(splash_window_tests tests/gui/windows/SplashWindowTest.cpp)
quintara_add_qtest(main_window_zoom_tests tests/gui/MainWindowZoomTest.cpp)
quintara_add_qtest(corner_coordinates_dialog_tests tests/gui/windows/CornerCoordinatesDialogTest.cpp)
quintara_add_qtest(floating_window_tests tests/gui/windows/FloatingWindowTest.cpp)
quintara_add_qtest(floating_windows_tests tests/gui/FloatingWindowsTest.cpp)
quintara_add_qtest(starting_values_tests tests/gui/StartingValuesTest.cpp)
quintara_add_qtest(qt_prompts_tests tests/gui/QtPromptsTest.cpp)
quintara_add_qtest(command_line_tests tests/gui/CommandLineTest.cpp)
quintara_add_qtest(zoom_movie_dialog_tests tests/gui/windows/ZoomMovieDialogTest.cpp)
# It reads the movie back through libavformat.
target_link_libraries(zoom_movie_dialog_tests PRIVATE PkgConfig::FFMPEG)
