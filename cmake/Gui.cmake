# The windows (Qt 6 Widgets) and the quintara executable, and their Qt Test tests.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(quintara_gui STATIC
    # main window side
    app/MainForm.cpp
    app/PERCENT.cpp
    app/Prompts.cpp
    app/QtPrompts.cpp
    # Parameters window side
    windows/RUParameters.cpp
    windows/SpinEdit.cpp
)
set_target_properties(quintara_gui PROPERTIES AUTOMOC ON)
target_link_libraries(quintara_gui PUBLIC quintara_core Qt6::Widgets)
target_compile_options(quintara_gui PRIVATE ${QUINTARA_WARNINGS})

add_executable(quintara app/main.cpp)
target_link_libraries(quintara PRIVATE quintara_gui)

# Qt Test executables, run offscreen by CTest.
function(quintara_add_qtest name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE quintara_gui Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

quintara_add_qtest(main_form_tests tests/app/MainFormTest.cpp)
quintara_add_qtest(percent_tests tests/app/PERCENTTest.cpp)
quintara_add_qtest(parameters_window_tests tests/windows/RUParametersTest.cpp)
