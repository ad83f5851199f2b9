# Test doubles of the platform interfaces (a scripted serial port, scripted dialogs), shared by
# the tests and the benchmarks; never part of the program.
if(NOT TARGET testfakes)
  add_library(testfakes STATIC
    ${CMAKE_CURRENT_LIST_DIR}/fake_serial_port.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scripted_dialogs.cpp)
  target_include_directories(testfakes PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(testfakes PUBLIC platform)
  orvane_defaults(testfakes)
endif()
