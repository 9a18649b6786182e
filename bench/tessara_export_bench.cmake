# Tessara's export of 1500 points: conversion, dt_temp, the Tab and Comma pass, the data file.
if(TARGET tessara_lib)
  add_executable(tessara_export_bench ${CMAKE_CURRENT_LIST_DIR}/tessara_export_bench.cpp)
  target_link_libraries(tessara_export_bench PRIVATE tessara_lib benchmark::benchmark)
endif()
