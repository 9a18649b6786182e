# Tessara's start-up: process start to the frame's first paint, the program run as a child.
if(TARGET tessara_lib)
  add_executable(tessara_startup_bench ${CMAKE_CURRENT_LIST_DIR}/tessara_startup_bench.cpp)
  target_link_libraries(tessara_startup_bench PRIVATE tessara_lib benchmark::benchmark
                        Qt6::Widgets)
  target_compile_definitions(tessara_startup_bench PRIVATE
    TESSARA_ASSETS_DIR="${CMAKE_SOURCE_DIR}/tessara/assets")
endif()
