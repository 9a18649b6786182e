# A 4000 x 3000 24-bit bitmap loaded and shown in Tessara's work area.
if(TARGET tessara_lib AND TARGET platform_testing)
  add_executable(tessara_bitmap_bench ${CMAKE_CURRENT_LIST_DIR}/tessara_bitmap_bench.cpp)
  target_link_libraries(tessara_bitmap_bench PRIVATE tessara_lib platform_testing
                        benchmark::benchmark)
endif()
