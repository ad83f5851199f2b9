# The schedule database: tables, files, hour index, search, and the EiBi sample-data import.
orvane_library(schedule
  SOURCES
    database_commands.cpp
    eibi_import.cpp
    program_starter.cpp
    progress.cpp
    real48.cpp
    schedule_file.cpp
    schedule_listing.cpp
    schedule_search.cpp
    schedule_tables.cpp
    station_row_painter.cpp
  LINKS Qt6::Core Qt6::Gui platform common)
