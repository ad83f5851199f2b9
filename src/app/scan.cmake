# The program's own scan and timer mode: logic driven by the panel's timer ticks.
orvane_library(scan
  SOURCES
    scan_mode.cpp
    timer_mode.cpp
  LINKS Qt6::Core platform common settings receiver tuning)
