# Tuning logic of the front panel: keypad entry, stepping, step and offset lists, row tuning.
orvane_library(tuning
  SOURCES
    keypad_entry.cpp
    row_tuning.cpp
    step_offset_lists.cpp
    stepping.cpp
    tuning_text.cpp
  LINKS Qt6::Core platform common receiver)
