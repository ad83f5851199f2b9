# The panel's modes driven by its timer ticks: program scan, timer mode, live meter, link watch.
orvane_library(scan
  SOURCES
    scan_mode.cpp
    link_watch.cpp
    timer_mode.cpp
  LINKS Qt6::Core platform common settings receiver tuning)
