# quintara-render: the headless batch renderer (core + QtGui's QImage), and its tests.
find_package(Qt6 REQUIRED COMPONENTS Gui)
