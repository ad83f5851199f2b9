# The schedule database: tables, files, hour index, search, the band table, and the EiBi
# sample-data import.
orvane_library(schedule
  SOURCES
    database_commands.cpp
    band_table.cpp
    dbf_table.cpp
    eibi_import.cpp
    maintenance.cpp
    on_air.cpp
    program_starter.cpp
    progress.cpp
    real48.cpp
    schedule_file.cpp
    schedule_listing.cpp
    schedule_search.cpp
    schedule_tables.cpp
    schedule_text.cpp
    season_merge.cpp
    station_row_painter.cpp
    utility_commands.cpp
  LINKS Qt6::Core Qt6::Gui platform common settings)
