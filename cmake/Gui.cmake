# The windows (Qt 6 Widgets) and the quintara executable (their tests are in tests/).
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(quintara_gui STATIC
    gui/CommandLine.cpp
    gui/DrawingRun.cpp
    gui/document/FractalDocument.cpp
    gui/document/ListFileAdding.cpp
    gui/document/StartingFractal.cpp
    gui/FileCommands.cpp
    gui/ListAddingSteps.cpp
    gui/MagnifierCursors.cpp
    gui/MainMenu.cpp
    gui/MainWindow.cpp
    gui/picture/PictureBuffer.cpp
    gui/picture/PicturePanel.cpp
    gui/ProgramIcon.cpp
    gui/ProgramIdentity.cpp
    gui/QtPrompts.cpp
    gui/RecordText.cpp
    gui/SettingsFile.cpp
    gui/SpeedTestRun.cpp
    gui/StatusBarTexts.cpp
    gui/WindowFonts.cpp
    gui/WindowPlacement.cpp
    gui/widgets/DragOutline.cpp
    gui/widgets/Glyphs.cpp
    gui/widgets/PictureView.cpp
    gui/widgets/ProgressGauge.cpp
    gui/widgets/RecordGrid.cpp
    gui/widgets/SpinEdit.cpp
    gui/widgets/StatusPanel.cpp
    gui/widgets/ZoomBand.cpp
    gui/windows/AboutBox.cpp
    gui/windows/ProgramDialogFrame.cpp
    gui/windows/CornerCoordinatesDialog.cpp
    gui/windows/HelpWindow.cpp
    gui/windows/FloatingWindow.cpp
    gui/windows/FloatingWindowSet.cpp
    gui/windows/ParametersWindow.cpp
    gui/windows/SplashWindow.cpp
    gui/windows/StartingValuesDialog.cpp
    gui/windows/ToolboxWindow.cpp
    gui/windows/ZoomMovieDialog.cpp
)
set_target_properties(quintara_gui PROPERTIES AUTOMOC ON)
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
